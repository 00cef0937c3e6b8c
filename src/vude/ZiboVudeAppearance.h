#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "core/PreferenceKey.h"
#include "ui/Appearance.h"
#include "ui/SchemePalette.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class DesktopSettings;
}

namespace tavlo::vude {

using ColorScheme = ui::ColorScheme;

// The look the whole application shares: the appearance choice "system",
// "light" or "dark", the colour scheme it gives,
// the desktop's reduce-motion wish and the accent colours. Qt 6.4 does not
// follow the desktop's colour scheme, so the desktop portal's reading stands
// in for the system's appearance, and while the choice is "system" a change
// of it is painted at once. Main thread.
class ZiboVudeAppearance : public ui::Appearance {
    Q_OBJECT

public:
    using Painter = std::function<void(std::optional<ColorScheme>)>;

    static constexpr bool enabled = true;
    static const core::PreferenceKey<QString> key;

    // The shell builds it over the shared preferences and the desktop portal, painting the application.
    static ZiboVudeAppearance& shared();
    ZiboVudeAppearance(core::Preferences& preferences, platform::DesktopSettings& desktop,
                       Painter paint = ui::paintApplication, QObject* parent = nullptr);

    // The chosen scheme; none for "system" and every other value.
    std::optional<ColorScheme> appearance() const;
    // The chosen scheme, else the desktop's; light when the desktop states none.
    ColorScheme scheme() const override;
    bool reduceMotion() const override;

    static QColor accent();
    // Ink for text and symbols drawn on an accent background.
    static QColor accentInk();
    // Text and symbols in the accent, readable on the scheme's background: the
    // accent itself on dark; on light, where the pale accent cannot be seen, a
    // darker shade of its hue, at least 4.5:1 on the light window. The accent
    // itself stays for fills.
    static QColor accentText(ColorScheme scheme);
    QColor accentText() const;

    // Paints the chosen appearance (the desktop's scheme for "system") on the
    // application and its windows, unless that is what was painted last.
    void apply();

private:
    // What apply() paints: the choice, else the desktop's stated scheme, else nothing.
    std::optional<ColorScheme> paintedScheme() const;
    void noteScheme();

    core::Preferences& preferences_;
    platform::DesktopSettings& desktop_;
    Painter paint_;
    ColorScheme lastScheme_;
    std::optional<std::optional<ColorScheme>> painted_;
};

}  // namespace tavlo::vude
