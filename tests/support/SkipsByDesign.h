#pragma once

namespace tavlo::test {

// Begins the reason of a case that skips wherever it runs but in the run of the tests made for it (the child program
// another case starts, a bus set up without a service): `make test` lists such cases apart from those this machine
// refused something they need.
inline constexpr char kSkipsByDesign[] = "by design: ";

}  // namespace tavlo::test
