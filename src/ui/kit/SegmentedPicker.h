#pragma once

#include <QAbstractButton>
#include <QWidget>

class QButtonGroup;

namespace tavlo::ui::kit {

// One segment of a segmented picker: a radio button to assistive technology
// (checkable and exclusive with its siblings), drawn by the picker's look.
class PickerSegment : public QAbstractButton {
    Q_OBJECT
public:
    explicit PickerSegment(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A row of choices of which one at most is chosen, on one faint rounded
// track: the chosen segment is a plate in the accent's ink with its title in
// the window colour, so it stands out from the others in both schemes, not
// only by a shade of grey. The row is one Tab stop; the arrows move the choice.
class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QString& name, const QStringList& titles, QWidget* parent = nullptr);

    QList<QAbstractButton*> segments() const;
    // The chosen segment's index, or -1 while none is.
    int chosen() const;
    // Chooses the segment at `index`; any index outside the segments chooses none.
    void choose(int index);

signals:
    // A segment was chosen, by a click, an arrow key or assistive technology alike.
    void chosenChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* group_;
};

}  // namespace tavlo::ui::kit
