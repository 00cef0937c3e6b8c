#pragma once

#include <QPointF>

#include "vude/views/VudeEdge.h"

namespace tavlo::vude::views {

// What the vude strip asks of the vude's owner: moving the panel by the grip
// and the windows it opens. Points are Qt's global logical coordinates. Main thread.
class VudeOwner {
public:
    virtual ~VudeOwner() = default;
    virtual void beginDragging(QPointF mouse) = 0;
    virtual void drag(QPointF mouse) = 0;
    virtual void finishDragging() = 0;
    virtual void showChat() = 0;
    virtual void showDrawerEditor() = 0;
    // Opens or closes the settings window; nothing when the shell installed no opener.
    virtual void toggleSettings() = 0;
    virtual VudeEdge attachment() const = 0;
};

}  // namespace tavlo::vude::views
