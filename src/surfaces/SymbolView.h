#pragma once

#include <QColor>
#include <QWidget>

namespace tavlo::surfaces {

// One symbol of the symbol table at a font size, in one colour, optionally
// with a soft glow of another colour behind it.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString& symbol, double points, const QColor& colour, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    const QColor& colour() const { return colour_; }
    void setColour(const QColor& colour);
    void setGlow(const QColor& colour, double radius);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double points_;
    QColor colour_;
    QColor glow_;
    double glowRadius_ = 0;
};

}  // namespace tavlo::surfaces
