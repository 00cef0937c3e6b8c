#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace tavlo::ui {

// One symbol of the symbol table filling a widget `side` pixels square
// (rounded up to whole pixels), optionally over a soft glow of another colour. Its colour may be
// a function, asked at each paint, so the symbol follows a change of scheme.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    using Colour = std::function<QColor()>;

    SymbolView(const QString& symbol, double side, const QColor& colour, QWidget* parent = nullptr);
    SymbolView(const QString& symbol, double side, Colour colour, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    // The colour it paints in now.
    QColor colour() const;
    void setColour(const QColor& colour);
    void setColour(Colour colour);
    void setGlow(const QColor& colour, double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    Colour colour_;
    QColor glow_;
    double glowRadius_ = 0;
};

}  // namespace tavlo::ui
