#include "core/Consumable.h"

#include "core/ConsumableManager.h"

namespace game {

void Consumable::Consume(float _value) {
    if (_value > value) return;
    value -= _value;
    ConsumableManager::OnValueChanged();
    ConsumableManager::OnConsume(type, _value);
}

void Consumable::Increment(float _value) {
    value += _value;
    ConsumableManager::OnValueChanged();
    ConsumableManager::OnIncrement(type, _value);
}

}  // namespace game
