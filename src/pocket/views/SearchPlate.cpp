#include "pocket/views/SearchPlate.h"

#include "ui/SchemeIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "pocket/views/Plate.h"
#include "ui/Colors.h"
#include "ui/Typography.h"

namespace tavlo::pocket::views {

SearchPlate searchPlate(const QWidget& owner, const SearchPlateLook& look, const QString& placeholder,
                        const QString& accessibleName) {
    const double fillOpacity = look.fillOpacity;
    auto* plate = new Plate(
        [&owner, fillOpacity] {
            return ui::colors::withOpacity(owner.palette().color(QPalette::WindowText), fillOpacity);
        },
        look.radius);
    auto* row = new QHBoxLayout(plate);
    row->setContentsMargins(look.padding, look.padding, look.padding, look.padding);
    row->setSpacing(8);
    row->addWidget(ui::schemeSymbolLabel(QStringLiteral("magnifyingglass"), look.symbolSide, look.symbolColour));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("searchField"));
    field->setFrame(false);
    field->setFont(ui::font(look.fontPoints));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName);
    // A style sheet would keep the field in the colours of the scheme it was built in.
    QPalette clear = field->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(clear);
    row->addWidget(field, 1);
    return {plate, row, field};
}

}  // namespace tavlo::pocket::views
