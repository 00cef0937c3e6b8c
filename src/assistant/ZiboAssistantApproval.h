#pragma once

#include <QString>
#include <QUuid>

namespace tavlo::assistant {

// The question that waits for the user's yes or no; never sent.
struct ZiboAssistantApproval {
    QUuid id = QUuid::createUuid();
    QString title;   // "Dosyayı incele"
    QString detail;  // "<file> içeriği AI’a gönderilecek."
};

}  // namespace tavlo::assistant
