#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/state/PlayerSaveData.h"

namespace orvane {

// The local save file's content: the player's whole state as one MS-NRBF object graph
// rooted at a PlayerSaveData, readable by the platform's binary formatter.

// Why a file could not be read as a save.
struct SaveFileError {
    enum class Kind {
        Truncated,         // the data ends inside a record
        UnknownRecord,     // a record type the format does not have
        Malformed,         // a length, count, id or type that does not fit
        MissingReference,  // a reference to an object the file never defines
        WrongRootType,     // the root is not a PlayerSaveData
        WrongShape,        // a member of a save record is missing or has the wrong type
    };
    Kind kind = Kind::Malformed;
    // Byte offset at which the problem was found, and what it is.
    uint64_t offset = 0;
    std::string message;
};

const char* SaveFileErrorName(SaveFileError::Kind kind);

// The bytes of the save file for `save` (its `localSaveData` is written as null).
std::vector<uint8_t> WriteSaveFile(const PlayerSaveData& save);

// Reads a save file. On success `out` holds a bare record (PlayerSaveData's constructor, no
// clock of its own) with `hasLoadedOnce`, `data` and `projects` as stored, each project's
// number as stored; on failure `out` is null and `error` says why.
bool ReadSaveFile(std::span<const uint8_t> bytes, std::unique_ptr<PlayerSaveData>& out,
                  SaveFileError& error);

}  // namespace orvane
