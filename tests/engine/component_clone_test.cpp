// Every registered component type, walked through the registry: each template field is set to a value
// other than its default, the object is instantiated, and every field reads back the same on the copy;
// a reference into the copied tree leads to the copy's own object, one outside it stays.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/builtin_types.h"
#include "engine/assets/component_types.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Fields that no value made from their default can set: they take parsed content.
const std::set<std::string> kNeedContent = {
    "Animation.clips",        // a list of clips in full
    "Animation.defaultClip",  // the name of a clip the animation holds
    "Animator.controller",    // a controller with its clips
    "Text.font",              // the name of an installed font
};

// Values to try in place of a field's current one, in order.
std::vector<json::Json> OtherValues(const json::Json& current) {
    std::vector<json::Json> out;
    if (current.is_boolean()) {
        out.push_back(!current.get<bool>());
    } else if (current.is_number_integer()) {
        out.push_back(current.get<int64_t>() + 1);
        out.push_back(current.get<int64_t>() - 1);
    } else if (current.is_number()) {
        double x = current.get<double>();
        for (double d : {x + 0.25, x - 0.25, 0.5, 2.0})
            out.push_back(d);
    } else if (current.is_string()) {
        out.push_back(current.get<std::string>() + "x");
    } else if (current.is_array() && current.empty()) {
        out = {json::Json::array({1}), json::Json::parse("[[1, 2]]"), json::Json::array({"x"})};
    } else if (current.is_array() || current.is_object()) {
        // Lists and records: the k-th change of every element at once.
        std::vector<std::vector<json::Json>> changes;
        size_t most = 0;
        for (auto& v : current) {
            changes.push_back(OtherValues(v));
            most = std::max(most, changes.back().size());
        }
        for (size_t k = 0; k < most; ++k) {
            json::Json changed = current;
            size_t i = 0;
            for (auto it = changed.begin(); it != changed.end(); ++it, ++i)
                if (k < changes[i].size()) *it = changes[i][k];
            out.push_back(changed);
        }
    }
    return out;
}

struct Subject {
    Ref<GameObject> root;
    Ref<Component> component;
};

class CloneFixture {
public:
    CloneFixture() {
        RegisterBuiltinAssetTypes();
        names_ = ComponentTypes::Names();
        outside_ = GameObject::Create("outside");
        Fill(outside_);
    }

    const std::vector<std::string>& Names() const { return names_; }

    // The component on a root whose children carry one component of every registered type.
    Subject Make(const ComponentType& type) {
        Subject s;
        s.root = GameObject::Create("subject");
        s.component = type.AddTo(*s.root);
        Fill(s.root);
        return s;
    }

    // Sets a value field to another value; false when none that was tried took.
    static bool SetValue(const ComponentType::Field& f, Component& c) {
        json::Json before = f.read(c);
        for (auto& value : OtherValues(before)) {
            ComponentType::Apply apply;
            std::string error;
            if (!f.prepareValue(value, apply, error)) continue;
            apply(c);
            if (f.read(c) != before) return true;
        }
        return false;
    }

    // Points a reference field at a child of `under` that has what it needs; false when none has.
    static bool SetReference(const ComponentType::Field& f, Component& c, const Ref<GameObject>& under) {
        for (auto& target : under->Children()) {
            ComponentType::Reference ref;
            std::string error;
            json::Json one = target->Name();
            if (!f.prepareReference(one, ref, error) &&
                !f.prepareReference(json::Json::array({one}), ref, error))
                continue;
            if (!ref.link(c, {target}, error)) continue;
            auto now = f.targets(c);
            if (!now.empty() && now[0] == target) return true;
        }
        return false;
    }

    const Ref<GameObject>& Outside() const { return outside_; }

private:
    void Fill(const Ref<GameObject>& parent) {
        for (auto& name : names_) {
            auto child = GameObject::Create(name, parent);
            ComponentTypes::Find(name)->AddTo(*child);
        }
    }

    std::vector<std::string> names_;
    Ref<GameObject> outside_;
};

int IndexOf(const GameObject& go, const Component& c) {
    auto& list = go.Components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(ComponentClone, EveryRegisteredFieldOfEveryTypeSurvivesInstantiate) {
    TestApp app;
    CloneFixture fixture;
    ASSERT_GT(fixture.Names().size(), 20u);
    std::vector<std::string> unset;
    for (bool inside : {true, false}) {
        for (auto& name : fixture.Names()) {
            SCOPED_TRACE(name + (inside ? ", references inside" : ", references outside"));
            auto type = ComponentTypes::Find(name);
            auto s = fixture.Make(*type);
            ASSERT_TRUE(s.component);
            std::set<std::string> set;
            for (auto& f : type->Fields()) {
                std::string id = name + "." + f.name;
                ASSERT_TRUE(f.read || f.targets) << id << " cannot be read back";
                if (f.read ? CloneFixture::SetValue(f, *s.component)
                           : CloneFixture::SetReference(f, *s.component, inside ? s.root : fixture.Outside()))
                    set.insert(f.name);
                else if (inside && !kNeedContent.count(id))
                    unset.push_back(id);
            }
            // Later fields may move earlier ones: each must still differ from a fresh component's.
            auto fresh = GameObject::Create("fresh");
            auto freshComponent = type->AddTo(*fresh);
            for (auto& f : type->Fields()) {
                if (!f.read || !set.count(f.name)) continue;
                EXPECT_NE(f.read(*s.component), f.read(*freshComponent))
                    << name << "." << f.name << " is back at its default";
            }

            auto copy = GameObject::Instantiate(s.root);
            ASSERT_TRUE(copy);
            int index = IndexOf(*s.root, *s.component);
            ASSERT_GE(index, 0);
            Component& copied = *copy->Components()[static_cast<size_t>(index)];
            for (auto& f : type->Fields()) {
                if (f.read) {
                    EXPECT_EQ(f.read(copied), f.read(*s.component)) << name << "." << f.name;
                    continue;
                }
                auto original = f.targets(*s.component);
                auto copiedTargets = f.targets(copied);
                ASSERT_EQ(copiedTargets.size(), original.size()) << name << "." << f.name;
                for (size_t i = 0; i < original.size(); ++i) {
                    auto expected = original[i] && original[i]->IsChildOf(*s.root)
                                        ? copy->Find(original[i]->Name())
                                        : original[i];
                    EXPECT_TRUE(copiedTargets[i] == expected)
                        << name << "." << f.name << " leads to "
                        << (copiedTargets[i] ? copiedTargets[i]->Path() : "nothing");
                }
            }
            DestroyImmediate(copy);
            DestroyImmediate(s.root);
            DestroyImmediate(fresh);
        }
    }
    std::string list;
    for (auto& id : unset)
        list += " " + id;
    EXPECT_TRUE(unset.empty()) << "fields that could not be set from their default:" << list;
}
