/*
 * Turns a batch of raw events into the state one frame reads. beginFrame polls the source into
 * frame_, then process ages last frame's state, offers the held-over events and then the new ones
 * to apply, and keeps the refused ones in heldOver_. Only after that is the primary pointer
 * derived from the mouse and touch state. PointerDispatch reads this derived state, so input() has
 * to come after beginFrame in a frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

using Kind = InputEvent::Kind;

namespace {
bool isTouch(Kind k) {
    return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp || k == Kind::TouchCancel;
}
bool isMouse(Kind k) {
    return k == Kind::MouseDown || k == Kind::MouseMove || k == Kind::MouseUp;
}
bool finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

Input::Input(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}
Input::~Input() = default;

bool Input::touchSupported() const {
    return source_ ? source_->touchSupported() : false;
}

void Input::setSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
}

void Input::input() {
    if (engine_) pointer_.run(*engine_, *this);
}

void Input::beginFrame() {
    // Sources append to the buffer, so without this clear last frame's events would be applied
    // again.
    frame_.events.clear();
    // process runs even without a source, so old edges still expire and held-over events still get
    // their turn.
    if (source_) source_->poll(frame_);
    process(frame_.events);
}

// The pointer aims into touches_, so it is good only until a touch is added or erased.
Touch* Input::findTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::process(const std::vector<InputEvent>& events) {
    // Fingers lifted last frame are gone; the rest stand still until an event says otherwise.
    std::erase_if(touches_, finished);
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A lifted finger stays primary through its last frame, so its pointerUp can be reported; the
    // erase above then frees the role here.
    if (primaryFinger_ >= 0 && !findTouch(primaryFinger_)) primaryFinger_ = -1;
    mouseDown_ = mouseUp_ = false;
    // Only the edges are cleared; held carries over until a KeyUp is applied.
    for (KeyState& k : keys_) k.down = k.up = false;

    std::vector<InputEvent> pending;
    // The swap empties heldOver_ and puts the older events ahead of the new ones.
    pending.swap(heldOver_);
    pending.insert(pending.end(), events.begin(), events.end());
    // Once one event of a finger, the mouse or a key waits, all its later events wait too, to keep their
    // order.
    std::vector<InputEvent> waiting;
    auto sameStream = [](const InputEvent& a, const InputEvent& b) {
        if (isTouch(a.kind)) return isTouch(b.kind) && a.fingerId == b.fingerId;
        if (isMouse(a.kind)) return isMouse(b.kind);
        return !isTouch(b.kind) && !isMouse(b.kind) && a.key == b.key;
    };
    for (const InputEvent& e : pending) {
        bool blocked = std::any_of(waiting.begin(), waiting.end(),
                                   [&](const InputEvent& w) { return sameStream(w, e); });
        // With key down, up, down in one poll, frame 1 applies the first down and refuses the up.
        // The second down must wait behind it: apply would take it as a repeat of a held key and
        // drop it. Frame 2 applies the up, frame 3 the second down.
        if (blocked || !apply(e)) waiting.push_back(e);
    }
    heldOver_ = std::move(waiting);

    // The primary pointer follows the mouse, or the first finger that went down while no other finger drove
    // it.
    if (simulatePointer_ && primaryFinger_ < 0) {
        // Only a finger in its Began frame can take the role, so one already resting on the screen
        // does not inherit the pointer when the primary lifts.
        for (const Touch& t : touches_) {
            if (t.phase == TouchPhase::Began) {
                primaryFinger_ = t.fingerId;
                break;
            }
        }
    }
    const Touch* primary = simulatePointer_ && primaryFinger_ >= 0 ? findTouch(primaryFinger_) : nullptr;
    if (!simulatePointer_) primaryFinger_ = -1;
    pointerDown_ = mouseDown_ || (primary && primary->phase == TouchPhase::Began);
    pointerUp_ = mouseUp_ || (primary && finished(*primary));
    // Held is already true in the frame of the press, and false in the frame of the release unless
    // the other device still holds.
    pointerHeld_ = mouseHeld_ || (primary && !finished(*primary));
    if (primary)
        pointerPosition_ = primary->position;
    else
        pointerPosition_ = mousePosition_;
}

// A refused event is offered again next frame, so each path that returns false does so before
// changing any state.
bool Input::apply(const InputEvent& e) {
    switch (e.kind) {
        case Kind::TouchDown: {
            if (findTouch(e.fingerId)) return false;  // the same finger, lifted in this frame: next frame
            // Ignored fingers count too: if finger 0 lifts while ignored finger 1 still rests, a
            // new finger is ignored as well.
            bool ignored = !multiTouch_ && (!touches_.empty() || !ignoredFingers_.empty());
            if (ignored) {
                ignoredFingers_.push_back(e.fingerId);
                return true;
            }
            touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            return true;
        }
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            Touch* t = findTouch(e.fingerId);
            if (!t) {
                if (e.kind != Kind::TouchMove) std::erase(ignoredFingers_, e.fingerId);
                return true;  // a finger we never saw go down, or one we ignore
            }
            if (finished(*t)) return false;
            if (e.kind == Kind::TouchMove) {
                // A move in the frame of the touch down updates the position but keeps Began and a
                // zero delta, so the start stays visible.
                if (t->phase != TouchPhase::Began) {
                    // Several moves in one frame add up: from x = 10 to 14 and then 17 gives 4 + 3
                    // = 7.
                    t->deltaPosition += e.position - t->position;
                    t->phase = TouchPhase::Moved;
                }
                t->position = e.position;
                return true;
            }
            // A finger that went down in this frame lifts in the next, so the game sees it begin.
            if (t->phase == TouchPhase::Began) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Kind::MouseDown:
            // After a release even moves wait, so the frame keeps the position where the button
            // went up.
            if (mouseUp_) return false;
            mousePosition_ = e.position;
            // A repeated press while held updates the position but makes no second down edge.
            if (!mouseHeld_) mouseDown_ = mouseHeld_ = true;
            return true;
        case Kind::MouseMove:
            if (mouseUp_) return false;
            mousePosition_ = e.position;
            return true;
        case Kind::MouseUp:
            if (mouseDown_) return false;
            mousePosition_ = e.position;
            // A release without a press before it makes no up edge.
            if (mouseHeld_) {
                mouseHeld_ = false;
                mouseUp_ = true;
            }
            return true;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            KeyState& k = keys_[size_t(e.key)];
            if (e.kind == Kind::KeyDown) {
                if (k.up) return false;
                if (!k.held) k.down = k.held = true;
            } else {
                if (k.down) return false;
                if (k.held) {
                    k.held = false;
                    k.up = true;
                }
            }
            return true;
        }
    }
    return true;
}

}  // namespace eng
