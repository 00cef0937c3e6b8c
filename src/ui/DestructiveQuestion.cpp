#include "ui/DestructiveQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace tavlo::ui {

DestructiveChoices addDestructiveChoices(QMessageBox& box, const QString& destroy, const QString& keep) {
    DestructiveChoices choices{box.addButton(destroy, QMessageBox::DestructiveRole),
                               box.addButton(keep, QMessageBox::RejectRole)};
    box.setDefaultButton(choices.keep);
    box.setEscapeButton(choices.keep);
    return choices;
}

}  // namespace tavlo::ui
