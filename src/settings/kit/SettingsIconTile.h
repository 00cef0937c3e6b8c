#pragma once

#include <QWidget>

namespace tavlo::settings::kit {

// A symbol in accent text on a faint accent tile; hidden from accessibility.
class SettingsIconTile : public QWidget {
    Q_OBJECT
public:
    explicit SettingsIconTile(const QString& symbol, double size = 22, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double size_;
};

}  // namespace tavlo::settings::kit
