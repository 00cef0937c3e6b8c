#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace tavlo::core {

// The members of a damaged JSON object text that still read on their own: the
// text is cut at the object's top-level commas, and each "name": value piece
// that parses is kept, so damage costs only the members it touches. A text
// that does not open with an object gives nothing.
QJsonObject readableMembers(const QByteArray& text);

}  // namespace tavlo::core
