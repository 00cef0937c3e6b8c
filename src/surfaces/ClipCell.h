#pragma once

#include "island/MokuClipboardHistory.h"
#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// One copied text in the clipboard tab: the text on one line (line feeds as
// spaces), and a copy symbol, or a check mark while it was just copied.
class ClipCell : public HoverButton {
    Q_OBJECT
public:
    static constexpr int helpLength = 400;

    ClipCell(SurfaceAppearance& appearance, const island::MokuClip& clip, bool copied, QWidget* parent = nullptr);

    const island::MokuClip& clip() const { return clip_; }
    bool copied() const { return copied_; }
    // The text as the cell shows it.
    QString line() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    island::MokuClip clip_;
    bool copied_;
};

}  // namespace tavlo::surfaces
