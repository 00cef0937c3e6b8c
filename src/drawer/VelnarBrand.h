#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

namespace tavlo::drawer::VelnarBrand {

// The nominal size, in device-independent pixels.
inline constexpr QSize size{20, 20};
inline const QString accessibleName = QStringLiteral("Zibo Vude");

// The assistant's face, small and in its own colours (not a monochrome
// symbol), drawn from its vector shapes at whatever size and pixel ratio a
// status area or button asks for. One icon for the life of the process.
const QIcon& icon();

}  // namespace tavlo::drawer::VelnarBrand
