#include "app/OwnFolders.h"

#include "base/DataDirectory.h"
#include "base/PosixFile.h"
#include "core/Logging.h"

namespace tavlo::app {

void makeOwnFoldersPrivate() {
    for (const std::filesystem::path& folder : base::ownFolders()) {
        for (const std::string& reason : base::makePrivate(folder))
            qCWarning(lcApp).noquote() << "Stays open to other users:" << QString::fromStdString(reason);
    }
}

}  // namespace tavlo::app
