#include "platform/linux/ProgramFileTools.h"

#include <QStandardPaths>

#include "core/Logging.h"
#include "platform/ChildOutput.h"

namespace tavlo::platform {
namespace {

using namespace std::chrono_literals;

// Long enough for a large folder or page on a busy machine; a program stuck
// past it no longer holds a worker thread.
constexpr std::chrono::milliseconds kZipTime = 30min;
constexpr std::chrono::milliseconds kReadTextTime = 5min;

}  // namespace

ProgramFileTools& ProgramFileTools::shared() {
    static ProgramFileTools tools;
    return tools;
}

bool ProgramFileTools::zip(const QString& folder, const QStringList& entries, const QString& archive) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (program.isEmpty()) {
        qCWarning(lcPlatform) << "Cannot make a zip archive: no zip program";
        return false;
    }
    // -y keeps links as links, as a copy of the folder would; "--" ends the options before the names.
    const QStringList arguments =
        QStringList{QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-y"), archive, QStringLiteral("--")} +
        entries;
    const ChildRun run = readChildOutput(program, arguments, kZipTime, core::CancellationToken(),
                                         [](QByteArrayView) { return true; }, {folder, {}});
    if (run.end == ChildEnd::exited && run.exitCode == 0) return true;
    qCWarning(lcPlatform) << "zip failed: end" << int(run.end) << "code" << run.exitCode;
    return false;
}

std::optional<QString> ProgramFileTools::readText(const QString& image) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (program.isEmpty()) {
        qCWarning(lcPlatform) << "Cannot read text: no tesseract program";
        return std::nullopt;
    }
    QByteArray output;
    // One thread: its worker threads spin and slow down everything else on a busy machine.
    const ChildRun run =
        readChildOutput(program, {image, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("tur+eng")},
                        kReadTextTime, core::CancellationToken(),
                        [&output](QByteArrayView bytes) {
                            output.append(bytes);
                            return true;
                        },
                        {QString(), {QStringLiteral("OMP_THREAD_LIMIT=1")}});
    if (run.end != ChildEnd::exited || run.exitCode != 0) {
        qCWarning(lcPlatform) << "Text recognition failed: end" << int(run.end) << "code" << run.exitCode;
        return std::nullopt;
    }
    return QString::fromUtf8(output);
}

}  // namespace tavlo::platform
