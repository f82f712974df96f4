#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// A component's parts are references that may be unassigned or already destroyed; these set
// a part when it is there and do nothing otherwise.

inline void SetLabel(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.Get()) {
        l->SetText(std::move(text));
    }
}

inline void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    SetShown(object.Get(), shown);
}

// Shows or hides the object a component part sits on.
template <class C>
void SetShown(const Ref<C>& part, bool shown) {
    if (C* p = part.Get()) {
        p->object().SetActive(shown);
    }
}

}  // namespace orvane
