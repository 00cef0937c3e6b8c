#pragma once

#include "platform/FileTools.h"

namespace tavlo::platform {

// Info-ZIP's zip and Tesseract, found on PATH at each call and run without a
// shell, so no name can become a command.
class ProgramFileTools : public FileTools {
public:
    static ProgramFileTools& shared();

    bool zip(const QString& folder, const QStringList& entries, const QString& archive) override;
    std::optional<QString> readText(const QString& image) override;
};

}  // namespace tavlo::platform
