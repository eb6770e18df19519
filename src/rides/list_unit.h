// The unit of an activity list's distances. The service writes them in the
// unit its account is set to and does not say which, so the user says it
// (import's --list-units).
#pragma once

namespace spokepad {

enum class ListUnit { Kilometres, Miles };

}  // namespace spokepad
