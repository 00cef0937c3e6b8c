#pragma once

#include <QChar>
#include <QString>

namespace tavlo::assistant {

// A sentence of exactly `length` characters that ends in a full stop.
inline QString sentence(int length, QChar letter = QLatin1Char('a')) {
    return QString(1, letter.toUpper()) + QString(length - 2, letter) + QLatin1Char('.');
}

}  // namespace tavlo::assistant
