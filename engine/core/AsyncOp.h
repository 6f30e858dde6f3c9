// AsyncOp: an operation that completes at some later frame (a scene load, a store review request). Consumers
// poll isDone() or co_await waitFor(op) in a routine; producers call setProgress()/complete().
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace eng {

class AsyncOp {
public:
    virtual ~AsyncOp() = default;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }

    void setProgress(float p) { progress_ = p; }
    void complete() { done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

template <class R>
class AsyncResult : public AsyncOp {
public:
    const std::optional<R>& result() const { return result_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    void succeed(R value) {
        result_ = std::move(value);
        complete();
    }
    void fail(std::string error) {
        failed_ = true;
        error_ = std::move(error);
        complete();
    }

private:
    std::optional<R> result_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace eng
