#pragma once

#include <QCache>
#include <QMutex>
#include <QString>
#include <optional>

namespace tavlo::assistant {

// What the PDF text program read of each PDF, kept while the file stays as it was: the assistant searches the same
// folders again and again, and a PDF's pages cost more to read than all the rest of a search. A file counts as
// unchanged while its device, inode, size, modification and change times are; any write or replacement changes one.
// Kept texts are bounded in all by `maxCharacters`, the least recently used going first. Safe from any thread.
class PdfTextMemory {
public:
    explicit PdfTextMemory(qsizetype maxCharacters);

    // The process's memory, which the file search uses.
    static PdfTextMemory& shared();

    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    // How the file at `path` is now; none for a file that cannot be looked at.
    static std::optional<Stamp> stampOf(const QString& path);

    // The text read of `path` while it was as `stamp` tells, if kept.
    std::optional<QString> recall(const QString& path, const Stamp& stamp);
    // Keeps `text`, the whole of what is read of `path` when it was as `stamp` tells: a stamp taken before the
    // reading, so that a file written meanwhile is read again next time.
    void keep(const QString& path, const Stamp& stamp, const QString& text);

private:
    struct Kept {
        Stamp stamp;
        QString text;
    };

    QMutex mutex_;
    QCache<QString, Kept> kept_;
};

}  // namespace tavlo::assistant
