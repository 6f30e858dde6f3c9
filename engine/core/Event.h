// Event<A...>: synchronous multicast in subscription order. subscribe() returns an RAII Subscription that
// leaves the event when destroyed, so a component holding its Subscriptions as members can never be called
// after death. Safe against re-entrancy: a handler removed during a raise is not called afterwards; handlers
// added during a raise are first called by the next raise. Either side may die first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void unsubscribe(uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (id_ != 0) {
            if (auto core = core_.lock()) core->unsubscribe(id_);
        }
        core_.reset();
        id_ = 0;
    }
    // Still attached to a live event.
    bool active() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

template <class... A>
class Event {
public:
    using Handler = std::function<void(A...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription subscribe(Handler fn) {
        if (!core_) core_ = std::make_shared<Core>();
        uint64_t id = ++core_->nextId;
        (core_->raising > 0 ? core_->added : core_->slots).push_back({id, std::move(fn)});
        return Subscription(core_, id);
    }

    // Calls every handler subscribed before the raise began and still subscribed when its turn comes.
    void raise(A... args) const {
        if (!core_) return;
        std::shared_ptr<Core> keep = core_;  // a handler may destroy the event's owner
        Core& c = *keep;
        ++c.raising;
        size_t n = c.slots.size();
        for (size_t i = 0; i < n; ++i) {
            if (c.slots[i].id != 0) c.slots[i].fn(args...);
        }
        if (--c.raising == 0) c.settle();
    }
    void operator()(A... args) const { raise(args...); }

    bool hasSubscribers() const { return core_ && core_->liveCount() > 0; }
    size_t subscriberCount() const { return core_ ? core_->liveCount() : 0; }
    // Drops every handler; their Subscriptions become inactive. For resetting static events between tests.
    void clear() { core_.reset(); }

private:
    struct Slot {
        uint64_t id;  // 0 once unsubscribed
        Handler fn;
    };
    struct Core final : detail::EventCore {
        std::vector<Slot> slots;
        std::vector<Slot> added;
        uint64_t nextId = 0;
        int raising = 0;
        bool dirty = false;

        void unsubscribe(uint64_t id) override {
            for (auto* list : {&slots, &added}) {
                for (Slot& s : *list) {
                    if (s.id == id) {
                        s.id = 0;
                        dirty = true;
                        if (raising == 0) settle();
                        return;
                    }
                }
            }
        }
        // Handlers are destroyed only outside a raise, never while one of them may be running.
        void settle() {
            if (dirty) {
                std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
                std::erase_if(added, [](const Slot& s) { return s.id == 0; });
                dirty = false;
            }
            if (!added.empty()) {
                for (Slot& s : added) slots.push_back(std::move(s));
                added.clear();
            }
        }
        size_t liveCount() const {
            size_t n = 0;
            for (const Slot& s : slots) n += s.id != 0;
            for (const Slot& s : added) n += s.id != 0;
            return n;
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace eng
