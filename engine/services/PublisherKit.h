// PublisherKit: the publisher's analytics kit: a game-start call and the four level calls.
#pragma once

#include <optional>
#include <string>

namespace eng {

// Arguments of a level call; unset optionals are sent as "none".
struct LevelCall {
    int level = 0;
    int attempt = 1;
    int score = 0;
    std::optional<std::string> collection1;
    std::optional<std::string> collection2;
    std::string missionType;
    std::string missionName;
    std::optional<std::string> additionalData;
    std::optional<int> reward;     // level complete only
    std::optional<bool> tutorial;  // level start and complete only
};

class PublisherKit {
public:
    virtual ~PublisherKit() = default;
    virtual void gameStart() = 0;
    virtual void levelStart(const LevelCall& call) = 0;
    virtual void levelComplete(const LevelCall& call) = 0;
    virtual void levelFail(const LevelCall& call) = 0;
    virtual void levelRestart(const LevelCall& call) = 0;
};

}  // namespace eng
