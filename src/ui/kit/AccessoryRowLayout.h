#pragma once

#include <QLayout>
#include <array>

namespace tavlo::ui::kit {

// A row of an optional leading item, a column of texts that takes the room left, and an optional trailing
// accessory, on one line centred on the row's height. Where the row is too narrow for the accessory beside the
// texts' narrowest column, the accessory moves under the texts, from the row's leading margin, so a narrow window
// wraps the row instead of cutting it or scrolling it sideways.
class AccessoryRowLayout : public QLayout {
public:
    struct Gaps {
        int leading;    // between the leading item and the texts
        int room;       // kept after the texts, with or without an accessory
        int accessory;  // between that room and the accessory beside the texts
        int stacked;    // between the texts and the accessory under them
    };
    AccessoryRowLayout(QWidget* parent, Gaps gaps);
    ~AccessoryRowLayout() override;

    void setLeading(QWidget* widget);
    void setTexts(QLayout* texts);
    void setAccessory(QWidget* widget);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    enum Role { leading, texts, accessory };
    struct Placement;
    // The places in a row `width` wide; laid out on one line, the row takes the `height` it is given, if any.
    Placement place(int width, int height = 0) const;
    // Whether a row `width` wide shows the accessory under the texts.
    bool stacksAt(int width) const;
    // The item in `role` when it is there and shown.
    QLayoutItem* shown(Role role) const;
    int leadingWidth() const;
    int accessoryGap() const;
    QSize accessorySize(int room) const;
    int textsHeight(int width) const;

    const Gaps gaps_;
    std::array<QLayoutItem*, 3> items_{};
};

}  // namespace tavlo::ui::kit
