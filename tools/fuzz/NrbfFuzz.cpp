// libFuzzer target for the MS-NRBF reader: any input must end in a graph or a typed error,
// and a graph that was read must write and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane::nrbf;
    Graph graph;
    ReadError error;
    if (!Read(std::span(data, size), graph, error)) {
        if (error.message.empty() || error.offset > size) {
            std::abort();
        }
        return 0;
    }
    const std::vector<uint8_t> written = Write(graph);
    Graph again;
    if (!Read(written, again, error) || Write(again) != written) {
        std::abort();
    }
    return 0;
}
