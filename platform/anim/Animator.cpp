#include "platform/anim/Animator.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

AnimatorParameter* Animator::Find(std::string_view name) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    if (AnimatorParameter* p = Find(name)) {
        if (p->type == type) {
            return p;
        }
        Log::Warning("ANIM", gameObject()->name + ": parameter '" + std::string(name) + "' is a " +
                                 TypeName(p->type) + ", not a " + TypeName(type));
        return nullptr;
    }
    AnimatorParameter& p = parameters_.emplace_back();
    p.name = name;
    p.type = type;
    return &p;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Bool)) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) {
        p->floatValue = value;
        p->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) {
        p->floatValue = Mathf::SmoothDamp(p->floatValue, value, p->velocity, dampTime, deltaTime);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Int)) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr ? p->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
    }
}

bool Animator::ConsumeTrigger(std::string_view name) {
    AnimatorParameter* p = Find(name);
    if (p == nullptr || p->type != AnimatorParameterType::Trigger || !p->boolValue) {
        return false;
    }
    p->boolValue = false;
    return true;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::Play(std::string_view state) {
    if (currentState_ == state) {
        return;
    }
    currentState_ = state;
    stateTime_ = 0.0f;
}

void Animator::Update() {
    stateTime_ += runtime().time().deltaTime * speed;
}

}  // namespace engine
