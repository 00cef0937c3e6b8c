// The tools that only look: capture, searches, reading a found file, reading
// the window and searching mail.
#include <QFileInfo>
#include <QStringDecoder>

#include "assistant/AttachmentReader.h"
#include "assistant/ToolArguments.h"
#include "assistant/ToolHandlers.h"
#include "core/Localization.h"

namespace tavlo::assistant::tools {
namespace {

QString queryOf(const ToolCall& tool) {
    return stringArgument(tool.arguments, QStringLiteral("query")).value_or(QString());
}

QString kindOf(const ToolCall& tool) {
    return stringArgument(tool.arguments, QStringLiteral("kind")).value_or(QStringLiteral("all"));
}

}  // namespace

QCoro::Task<> captureScreen(ToolCall tool) {
    if (!alive(tool.assistant).screenEnabled()) refuse("Ekran yardımı kapalı. Gizlilik ve İzinler’den açabilirsin.");
    const ZiboAssistantAttachment capture = co_await alive(tool.assistant).capture();
    const QSize size = alive(tool.assistant).imageSize().value_or(QSize(0, 0));
    tool.output.insert(QStringLiteral("image"), capture.body());
    setText(tool, QStringLiteral("Captured %1. Coordinates are image pixels; width %2, height %3.")
                      .arg(capture.name)
                      .arg(size.width())
                      .arg(size.height()));
}

QCoro::Task<> searchFiles(ToolCall tool) {
    setText(tool,
            co_await alive(tool.assistant)
                .search(queryOf(tool), QStringLiteral("all"), std::nullopt, std::nullopt, true, tool.run.cancellation));
}

QCoro::Task<> searchPersonal(ToolCall tool) {
    ZiboAssistant& assistant = alive(tool.assistant);
    AssistantTools& tools = assistant.environment().tools;
    const auto from = tools.searchDate(stringArgument(tool.arguments, QStringLiteral("from")));
    const auto to = tools.searchDate(stringArgument(tool.arguments, QStringLiteral("to")));
    const QString query = queryOf(tool);
    const QString kind = kindOf(tool);
    // The folder search runs while the drawers are searched here.
    QCoro::Task<QString> folders = assistant.search(query, kind, from, to, false, tool.run.cancellation);
    const QString drawers = tools.drawerSearch(query, kind, from, to);
    const QString folderText = co_await std::move(folders);
    setText(tool, QStringLiteral("ZIBO DRAWER RESULTS\n") + drawers +
                      QStringLiteral("\n\nCONFIGURED FOLDER RESULTS\n") + folderText);
}

QCoro::Task<> searchDrawer(ToolCall tool) {
    setText(tool, alive(tool.assistant)
                      .environment()
                      .tools.drawerSearch(queryOf(tool), kindOf(tool), std::nullopt, std::nullopt));
    co_return;
}

QCoro::Task<> readFile(ToolCall tool) {
    const QString path = foundFile(tool);
    const QString name = QFileInfo(path).fileName();
    const bool yes = co_await approved(tool, core::localized("Dosyayı incele"),
                                       core::localized("%1 içeriği AI’a gönderilecek.").arg(name));
    if (!yes) {
        setText(tool, QStringLiteral("User denied reading this file."));
        co_return;
    }
    // The folder may have been removed while the question was open.
    if (!alive(tool.assistant).isAllowed(path)) refuse("Klasör erişimi kaldırıldı; dosya okunmadı.");
    const ZiboAssistantAttachment attachment = readAttachment(path);
    if (attachment.mime == u"text/plain") {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(QByteArray::fromBase64(attachment.data.toLatin1()));
        setText(tool, decoder.hasError() ? QString() : text);
        co_return;
    }
    tool.output.insert(QStringLiteral("image"), attachment.body());
    setText(tool, QStringLiteral("User shared ") + attachment.name + QLatin1Char('.'));
}

QCoro::Task<> readUI(ToolCall tool) {
    setText(tool, co_await alive(tool.assistant).environment().tools.readUI(300));
}

QCoro::Task<> searchMail(ToolCall tool) {
    setText(tool, co_await alive(tool.assistant).environment().tools.searchMail(queryOf(tool)));
}

}  // namespace tavlo::assistant::tools
