#pragma once

#include <QFile>
#include <QString>

#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::test {

// The desktop's only opener of some types, in the user's private applications folder: its program starts, so the
// start itself succeeds, marks that it ran, and ends with an error a moment later, as a handler whose own program is
// missing does ("emacs: not found").
class LateFailingOpener {
public:
    // `mimeTypes` as an entry's MimeType line lists them; the entry's file is named `desktopFileName`.
    LateFailingOpener(TemporaryEnvironment& environment, const ApplicationsTree& tree, const QString& mimeTypes,
                      const QString& desktopFileName = QStringLiteral("failing-opener.desktop"))
        : startedMarker_(environment.path() + "/opener-started") {
        const QString program = ApplicationsTree::write(
            environment.path() + "/bin/failing-opener",
            ("#!/bin/sh\ntouch '" + startedMarker_ + "'\nsleep 0.2\necho 'opener: not found' >&2\nexit 3\n").toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        desktopFile_ = ApplicationsTree::write(tree.userFolder() + u'/' + desktopFileName,
                                               ApplicationsTree::entry("Açıcı", "MimeType=" + mimeTypes + "\n")
                                                   .replace("Exec=true", ("Exec=" + program + " %u").toUtf8()));
    }

    QString desktopFile() const { return desktopFile_; }
    // Whether the opener ran since the last `forget()`.
    bool started() const { return QFile::exists(startedMarker_); }
    void forget() const { QFile::remove(startedMarker_); }

private:
    QString startedMarker_;
    QString desktopFile_;
};

}  // namespace tavlo::test
