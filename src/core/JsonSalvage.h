#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

namespace tavlo::core {

// The members of a damaged JSON object text that still read on their own: the
// text is cut at the object's top-level commas, and each "name": value piece
// that parses is kept, so damage costs only the members it touches. A text
// that does not open with an object gives nothing.
QJsonObject readableMembers(const QByteArray& text);

// What still reads of a damaged JSON text, at every depth.
struct ReadableJson {
    // The object or array the text opens with. Of an object, each member that
    // parses whole is kept, and a member whose value is an object or an array
    // that does not parse keeps what reads of that value; so a cut inside a
    // long list keeps every entry before the cut. Of an array, each entry that
    // parses whole is kept and every other stands as null, one for each value
    // opened in it (two run together without a comma are two), so that whoever
    // decodes the list can count them. A number or other plain value the cut
    // runs into is not kept: it may be cut itself. Undefined when the text
    // does not open with an object or an array.
    QJsonValue value;
    // The text ends before the value closes: whatever followed is gone uncounted.
    bool cut = false;
};
ReadableJson readableJson(const QByteArray& text);

}  // namespace tavlo::core
