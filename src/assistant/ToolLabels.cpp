#include "assistant/ToolLabels.h"

#include <QHash>
#include <cmath>

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::assistant {
namespace {

// The integer part of a coordinate; 0 when absent. A value that is not finite
// cannot come from a usable position, so it shows as a question mark.
QString integerPart(const std::optional<double>& value) {
    if (!value) return QStringLiteral("0");
    if (!std::isfinite(*value)) return QStringLiteral("?");
    return QString::number(std::trunc(*value) + 0.0, 'f', 0);  // + 0.0 turns -0 into 0
}

QString describeAction(const ZiboComputerAction& action) {
    const QString& type = action.type;
    if (type == u"click" || type == u"double_click" || type == u"move") {
        return type + QStringLiteral(": (") + integerPart(action.x) + QStringLiteral(", ") + integerPart(action.y) +
               QLatin1Char(')');
    }
    if (type == u"type")
        return core::localized("Yaz: %1").arg(core::graphemePrefix(action.text.value_or(QString()), 500));
    if (type == u"keypress") return core::localized("Tuş: %1").arg(action.keys.value_or(QStringList()).join(u" + "));
    if (type == u"scroll") return core::localized("Kaydır: %1").arg(action.direction.value_or(QString()));
    return type;
}

}  // namespace

QString toolLabel(const QString& name) {
    static const QHash<QString, const char*> labels{
        {QStringLiteral("search_mail"), "Maillerinde arıyorum"},
        {QStringLiteral("read_ui"), "Pencereyi okuyorum"},
        {QStringLiteral("ui_action"), "Ekranda işlem yapıyorum"},
        {QStringLiteral("capture_screen"), "Pencereyi bir kez inceliyorum"},
        {QStringLiteral("search_personal"), "Çekmecende ve bilgisayarında arıyorum"},
        {QStringLiteral("search_drawer"), "Çekmecende arıyorum"},
        {QStringLiteral("search_files"), "Dosyalarında arıyorum"},
        {QStringLiteral("read_file"), "Dosyayı okuyorum"},
        {QStringLiteral("open_file"), "Dosyayı açıyorum"},
        {QStringLiteral("open_folder"), "Klasörü açıyorum"},
        {QStringLiteral("open_url"), "Sayfayı açıyorum"},
        {QStringLiteral("computer"), "Ekranda işlem yapıyorum"},
    };
    return core::localized(labels.value(name, "Görevini gerçekleştiriyorum"));
}

QString describeActions(const QList<ZiboComputerAction>& actions) {
    QStringList lines;
    lines.reserve(actions.size());
    for (const ZiboComputerAction& action : actions) lines.append(describeAction(action));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tavlo::assistant
