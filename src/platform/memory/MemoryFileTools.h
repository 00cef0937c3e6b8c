#pragma once

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include "platform/FileTools.h"

namespace tavlo::platform {

// Programs that answer as told: a zip that succeeds writes its entries' names,
// one a line, as the archive; the text read is `text` for every picture.
class MemoryFileTools : public FileTools {
public:
    struct Zip {
        QString folder;
        QStringList entries;
        QString archive;
    };

    bool zip(const QString& folder, const QStringList& entries, const QString& archive) override {
        const QMutexLocker lock(&mutex_);
        zips_.append({folder, entries, archive});
        if (!zipSucceeds) return false;
        QFile file(archive);
        return file.open(QIODevice::WriteOnly) && file.write(entries.join(u'\n').toUtf8()) >= 0;
    }
    std::optional<QString> readText(const QString& image) override {
        const QMutexLocker lock(&mutex_);
        readImages_.append(image);
        return text;
    }

    QList<Zip> zips() const {
        const QMutexLocker lock(&mutex_);
        return zips_;
    }
    QStringList readImages() const {
        const QMutexLocker lock(&mutex_);
        return readImages_;
    }

    // Set before the first call.
    bool zipSucceeds = true;
    std::optional<QString> text;

private:
    mutable QMutex mutex_;
    QList<Zip> zips_;
    QStringList readImages_;
};

}  // namespace tavlo::platform
