#include "app/LaunchOptions.h"

namespace tavlo::app {

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
    LaunchOptions options;
    options.previewDark = arguments.contains(QStringLiteral("--preview-dark"));
    options.previewLight = arguments.contains(QStringLiteral("--preview-light"));
    options.welcome = arguments.contains(QStringLiteral("--welcome"));
    return options;
}

}  // namespace tavlo::app
