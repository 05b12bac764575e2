/*
 * Tells apart the states on which the preparation of a database file turns, and gives each a
 * readable name.
 */
#pragma once

#include <string>

namespace nelvo {

enum class LocalDatabaseFileState { absent, plaintext, encrypted };

inline std::string localDatabaseFileStateName(LocalDatabaseFileState state) {
    switch (state) {
        case LocalDatabaseFileState::absent:
            return "LocalDatabaseFileState.absent";
        case LocalDatabaseFileState::plaintext:
            return "LocalDatabaseFileState.plaintext";
        case LocalDatabaseFileState::encrypted:
            return "LocalDatabaseFileState.encrypted";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace nelvo
