// libFuzzer target for the server's request-body reader: any body must end in a value or a
// refusal that goes out in the error envelope, and a value must stand being read field by
// field, copied and written out the way the server handles requests and answers.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/ApiError.h"
#include "server/RequestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane::server;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json body;
    if (const auto refusal = ParseRequestBody(text, 1 << 20, body)) {
        if (refusal->message.empty()) {
            std::abort();
        }
        (void)ErrorEnvelope(*refusal).dump();
        return 0;
    }
    RequestReader reader(body);
    reader.String("FunctionName", true, 128);
    reader.Integer("Price", false, INT32_MIN, INT32_MAX);
    reader.Bool("CreateAccount");
    reader.StringList("Keys", 1000);
    if (const nlohmann::json* parameter = reader.Value("FunctionParameter")) {
        const nlohmann::json copy = *parameter;
        if (copy != *parameter) {
            std::abort();
        }
    }
    if (!reader.ok()) {
        (void)ErrorEnvelope(reader.error()).dump();
    }
    (void)SuccessEnvelope(body).dump();
    return 0;
}
