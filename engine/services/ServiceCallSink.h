// ServiceCallSink: where the stand-in SDKs report each call, as one JSON object
// ({"sdk":"analytics","call":"progression","status":"Start","p01":"Level",...}). Identifier values never
// reach it, only whether one was set.
#pragma once

#include "engine/platform/Json.h"

namespace eng {

class ServiceCallSink {
public:
    virtual ~ServiceCallSink() = default;
    virtual void record(Json call) = 0;
};

}  // namespace eng
