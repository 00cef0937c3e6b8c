#pragma once

#include <QString>

namespace tavlo::app {

// The title the desktop shows for a window its part titles `title`: the product's name once. A title that names the
// product already stands as it is, one that does not is followed by it, and a window without a title is named by it.
QString titleNamingTheProduct(const QString& title, const QString& product);

// From now on every window of the program is shown to the desktop (title bar, taskbar, task switcher) under
// `titleNamingTheProduct` of its own title; the title its part gave it stays as it is. Needs a QApplication.
void nameTheProductInEveryWindowTitle(const QString& product);

}  // namespace tavlo::app
