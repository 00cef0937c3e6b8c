#pragma once

#include <QString>
#include <initializer_list>

namespace tavlo::server {

// Fills the "%lld" placeholders of a localised text, first to last. Numbers are
// filled before any text argument, so a text that itself holds "%lld" stays whole.
QString withNumbers(QString text, std::initializer_list<qint64> numbers);

}  // namespace tavlo::server
