#pragma once
// Small shared operations: opening and closing panels, enumeration stepping, angles, random points,
// list comparison.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/util/EnumTraits.h"
#include "platform/util/Random.h"

namespace platform {
class CanvasGroup;
class Image;
}  // namespace platform

class Utilities {
public:
    // Shows a panel: alpha 1, blocks input, interactable. A missing group is left alone.
    static void Open(platform::CanvasGroup* canvasGroup);
    // Hides a panel: alpha 0, lets input through, not interactable.
    static void Close(platform::CanvasGroup* canvasGroup);
    // Sets the image colour's alpha, keeping red, green and blue; nothing without an image.
    static void SetTransparecy(platform::Image* image, float transparency);

    // The next declared member in declaration order, wrapping from the last to the first; every
    // member counts, MAX included. An undeclared value steps to the first member.
    template <platform::ReflectedEnum E>
    static E Next(E value) {
        const auto& members = platform::EnumTraits<E>::Members;
        const int index = platform::EnumIndexOf(value) + 1;
        return static_cast<std::size_t>(index) >= members.size() ? members[0]
                                                                 : members[static_cast<std::size_t>(index)];
    }
    // Anything that is not a reflected enumeration is refused the way the game reports it.
    template <typename T>
        requires(!platform::ReflectedEnum<T>)
    static T Next(T) {
        throw std::invalid_argument("Argument " + TypeName(typeid(T)) + " is not an Enum");
    }

    // Brings an angle into -180..180 (see ConvertToAngle180), then clamps it to [min, max].
    static void ClampWithin180Angle(float& value, float min, float max);
    // Subtracts 360 while above 360, adds 360 while below -360; then one more turn into -180..180.
    static float ConvertToAngle180(float input);

    // A point on the circle of the radius around the origin at a uniform random angle t:
    // (r·sin t, r·cos t). The position does not enter the result: callers add their own origin.
    static platform::Vector2 RandomPointOnCircle(platform::Vector2 position, float radius, platform::Random& rng);
    // The same in the horizontal plane: (r·sin t, 0, r·cos t).
    static platform::Vector3 RandomPointOnCircle(platform::Vector3 position, float radius, platform::Random& rng);
    // waveCount points, point i at a random angle between s·i + 10 and s·(i + 1) − 10 degrees with
    // s = 360 / waveCount in whole degrees. A waveCount of 0 or less gives no points (rather than a
    // division by zero).
    // The readable (demangled) name of a type, as error messages show it.
    static std::string TypeName(const std::type_info& type);

    static std::vector<platform::Vector2> RandomPointOnRange(platform::Vector2 position, float radius,
                                                             int waveCount, platform::Random& rng);

    // An element at a uniform random index; nullptr for an empty collection.
    template <typename T>
    static const T* Random(const std::vector<T>& collection, platform::Random& rng) {
        if (collection.empty()) return nullptr;
        return &collection[static_cast<std::size_t>(rng.Range(0, static_cast<int>(collection.size())))];
    }

    // nullptr stands for an absent list. An absent first list matches only an absent second one;
    // otherwise the counts must agree and every element of the first must occur in the second.
    template <typename T>
    static bool SameWith(const std::vector<T>* list, const std::vector<T>* targetList) {
        if (!list) return targetList == nullptr;
        if (!targetList || list->size() != targetList->size()) return false;
        return std::all_of(list->begin(), list->end(), [&](const T& item) {
            return std::find(targetList->begin(), targetList->end(), item) != targetList->end();
        });
    }
    template <typename T>
    static bool SameWith(const std::vector<T>& list, const std::vector<T>& targetList) {
        return SameWith(&list, &targetList);
    }
};
