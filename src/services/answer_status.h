#pragma once
// How the backend says a write went through when it answers with a body.
#include "models/json_reader.h"

namespace ServiceAnswer {

// An object whose "status" is the text "success" (the envelope most endpoints answer with).
inline bool statusIsSuccess(const ordered_json& body)
{
    const ordered_json* status = Json::field(body, "status");
    return status && status->is_string() && status->get_ref<const std::string&>() == "success";
}

// An object whose "status" is "success" or whose "success" is the boolean true.
inline bool succeeded(const ordered_json& body)
{
    if (!body.is_object())
        return false;
    if (statusIsSuccess(body))
        return true;
    const ordered_json* success = Json::field(body, "success");
    return success && success->is_boolean() && success->get<bool>();
}

}  // namespace ServiceAnswer
