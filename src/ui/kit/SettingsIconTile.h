#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPainter;

namespace tavlo::ui::kit {

// A symbol in accent text on a faint accent tile, or in a tint on a faint
// tile of that tint; hidden from accessibility.
class SettingsIconTile : public QWidget {
    Q_OBJECT
public:
    explicit SettingsIconTile(const QString& symbol, double size = 22, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    QString symbol() const { return symbol_; }
    void setTint(std::optional<QColor> tint);
    std::optional<QColor> tint() const { return tint_; }

    // The tile's drawing in `tile`, for rows a delegate paints.
    static void paint(QPainter& painter, const QRectF& tile, const QString& symbol,
                      std::optional<QColor> tint = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double size_;
    std::optional<QColor> tint_;
};

}  // namespace tavlo::ui::kit
