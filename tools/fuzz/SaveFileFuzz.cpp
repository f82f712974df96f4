// libFuzzer target for the whole save reader: any input must end in a player state or a typed
// error; a state that was read must write, read back and write again to the same bytes (the
// file holds every field, so equal bytes are an equal state), and its backend texts must read
// back too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "game/state/SaveFile.h"
#include "game/state/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    std::unique_ptr<PlayerSaveData> first;
    SaveFileError error;
    if (!ReadSaveFile(std::span(data, size), first, error)) {
        if (first || error.message.empty() || error.offset > size) {
            std::abort();
        }
        return 0;
    }
    const std::vector<uint8_t> written = WriteSaveFile(*first);
    std::unique_ptr<PlayerSaveData> second;
    if (!ReadSaveFile(written, second, error) || WriteSaveFile(*second) != written) {
        std::abort();
    }
    PlayerSaveDataToSave global;
    std::string jsonError;
    if (!GlobalDataFromJson(GlobalDataToJson(second->data), global, jsonError)) {
        std::abort();
    }
    if (second->projects) {
        for (const ProjectSaveData& project : *second->projects) {
            ProjectSaveData back;
            if (!ProjectFromJson(ProjectToJson(project), back, jsonError)) {
                std::abort();
            }
        }
    }
    return 0;
}
