// libFuzzer target for the client's answer reader: any answer must end in a result of every
// call's shape, a shape error, or a PlayFab error with a name and a report.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendJson.h"

namespace {

using namespace orvane::backend;

template <class Result>
void Decode(const nlohmann::json& data) {
    Result result;
    try {
        wire::FromJson(data, result);
    } catch (const wire::ShapeError& shape) {
        if (std::string(shape.what()).empty()) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    nlohmann::json payload;
    if (const auto error = wire::ReadEnvelope(200, body, "request-1", payload)) {
        if (error->ErrorName.empty() || error->GenerateErrorReport().empty()) {
            std::abort();
        }
        return 0;
    }
    Decode<LoginResult>(payload);
    Decode<GetTimeResult>(payload);
    Decode<GetUserDataResult>(payload);
    Decode<UpdateUserDataResult>(payload);
    Decode<GetUserInventoryResult>(payload);
    Decode<GetCatalogItemsResult>(payload);
    Decode<PurchaseItemResult>(payload);
    Decode<ConsumeItemResult>(payload);
    Decode<ExecuteCloudScriptResult>(payload);
    Decode<ValidateGooglePlayPurchaseResult>(payload);
    Decode<AndroidDevicePushNotificationRegistrationResult>(payload);
    return 0;
}
