/*
 * Assembles the overdog from an outer object that moves and collides and an inner model that is
 * only looked at. Build puts the Overdog, its capsule and the carry places on the outer side, and
 * the Animator, the bob and the body shapes under the model. BuildBody and BuildHead place their
 * shapes in the model's space, with the face towards +z. The Overdog is returned with its carry
 * places filled in; other links are left to the caller.
 */
#include "content/ClubOverdogBuilder.h"

#include "club/Overdog.h"
#include "content/ClubOverdogBob.h"
#include "content/ClubShapes.h"
#include "core/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshFactory.h"
#include "platform/scene/GameObject.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Transform;
using platform::Vector3;

namespace {

using Shapes = ClubShapes;

void BuildHead(Transform& model) {
    const Color fur = ClubOverdogBuilder::FUR_COLOR;
    const Color light{1.0f, 0.88f, 0.70f, 1};
    Shapes::Shape(model, "Head", MeshFactory::Sphere(0.55f), fur, {0, 2.05f, 0.15f});
    Shapes::Shape(model, "Snout", MeshFactory::Sphere(0.3f), light, {0, 1.9f, 0.62f});
    Shapes::Shape(model, "Nose", MeshFactory::Sphere(0.12f), Color{0.08f, 0.06f, 0.06f}, {0, 2.0f, 0.9f});
    // One pass per side, with x and the tilt multiplied by the same sign: the ears stand at x -0.5
    // and 0.5 and lean -25 and 25 degrees, a mirror image.
    for (float side : {-1.0f, 1.0f}) {
        Shapes::Shape(model, "Eye", MeshFactory::Sphere(0.09f), Color{0.05f, 0.05f, 0.08f},
                      {side * 0.22f, 2.22f, 0.62f});
        GameObject& ear = Shapes::Shape(model, "Ear", MeshFactory::Sphere(0.25f), Color{0.55f, 0.32f, 0.15f},
                                        {side * 0.5f, 2.25f, 0.05f});
        ear.GetTransform().SetLocalScale({0.6f, 1.3f, 0.5f});
        ear.GetTransform().SetLocalEulerAngles({0, 0, side * 25.0f});
    }
    Shapes::Shape(model, "Tongue", MeshFactory::Sphere(0.09f), Color{1.0f, 0.45f, 0.55f},
                  {0.05f, 1.72f, 0.8f});
}

void BuildBody(Transform& model) {
    const Color fur = ClubOverdogBuilder::FUR_COLOR;
    GameObject& body = Shapes::Shape(model, "Body", MeshFactory::Sphere(0.7f), ClubOverdogBuilder::VEST_COLOR,
                                     {0, 1.05f, 0});
    body.GetTransform().SetLocalScale({1.0f, 1.1f, 0.9f});
    Shapes::Shape(model, "Belly", MeshFactory::Sphere(0.45f), Color{1.0f, 0.88f, 0.70f}, {0, 1.0f, 0.35f});
    Shapes::Shape(model, "Badge", MeshFactory::Cylinder(0.12f, 0.04f), Color{1.0f, 0.80f, 0.15f},
                  {-0.35f, 1.35f, 0.55f}, true)
        .GetTransform()
        .SetLocalEulerAngles({80, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        Shapes::Shape(model, "Leg", MeshFactory::Capsule(0.2f, 0.6f), fur, {side * 0.35f, 0.3f, 0.05f});
        Shapes::Shape(model, "Paw", MeshFactory::Sphere(0.2f), Color{1.0f, 0.88f, 0.70f},
                      {side * 0.35f, 0.1f, 0.2f});
        GameObject& arm =
            Shapes::Shape(model, "Arm", MeshFactory::Capsule(0.17f, 0.75f), fur, {side * 0.8f, 1.15f, 0.1f});
        arm.GetTransform().SetLocalEulerAngles({0, 0, side * 20.0f});
    }
    // Behind the body at negative z, opposite the snout and belly, so it marks the back of the
    // figure.
    GameObject& tail = Shapes::Shape(model, "Tail", MeshFactory::Capsule(0.09f, 0.5f), fur, {0, 0.9f, -0.7f});
    tail.GetTransform().SetLocalEulerAngles({-50, 0, 0});
}

}  // namespace

Overdog& ClubOverdogBuilder::Build(Transform& club, const Vector3& start,
                                   const std::vector<Vector3>& carryPlaces) {
    GameObject& object = Shapes::Empty(club, OVERDOG, start);
    object.SetTag(TAGS::OVERDOG);
    Overdog& overdog = object.AddComponent<Overdog>();
    auto& capsule = object.AddComponent<platform::CharacterController>();
    capsule.SetHeight(CAPSULE_HEIGHT);
    capsule.SetRadius(CAPSULE_RADIUS);
    // Half the height alone would put the capsule's lowest point at the object's origin. Adding
    // the skin width raises it by just that gap, so the origin, and with it the feet, can stand on
    // the floor.
    capsule.SetCenter({0, CAPSULE_HEIGHT / 2 + platform::CharacterController::SKIN_WIDTH, 0});

    // A separate child lets the bob hop and rock the figure without moving the capsule. The carry
    // places hang on the outer object, so they do not hop with it.
    GameObject& model = Shapes::Empty(object.GetTransform(), MODEL);
    model.AddComponent<platform::Animator>();
    model.AddComponent<ClubOverdogBob>();
    BuildBody(model.GetTransform());
    BuildHead(model.GetTransform());

    int index = 0;
    for (const Vector3& at : carryPlaces)
    {
        Transform& place = Shapes::Empty(object.GetTransform(), "DollPlace" + std::to_string(++index), at).GetTransform();
        // Scaling the place and not the doll makes whatever hangs under it 1.25 times as large,
        // and leaves its own scale alone.
        place.SetLocalScale(Vector3::One() * CARRIED_DOLL_SCALE);
        // Same order as the layout's list: index 0 is "DollPlace1".
        overdog.DollPositions.push_back(&place);
    }
    return overdog;
}
