/*
 * Supplies the measurements, part IDs, tuning and colours a doll is built to. Parse starts from a
 * complete Default layout and lays the members of a JSON text over it, section by section, through
 * a Reader that checks each value before writing it. A value that fails its check is logged and
 * leaves the built-in one in place, so the result is always a full layout and a bad member does
 * not stop the rest from being read. The four section readers write to separate fields of the
 * layout, so their order does not matter.
 */
#include "content/DollLayout.h"

#include <cmath>

#include "platform/storage/BoundedJson.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"

using platform::Color;
using platform::Vector3;

namespace {

using B = DollBone;
using P = BodyParts;
using A = BodyPartArea;

// The doll as built: hips at 1.09, a head a little big for the body, slim limbs, feet just above
// the ground. Joints are in model space; limbs hang from them.
constexpr std::array<DollBoneLayout, DollPose::BONE_COUNT> DEFAULT_BONES{{
    {"Hips", B::Hips, B::Hips, P::Pelvis, A::Main, false, {0, 1.09f, 0}, 0.24f, 0.15f},
    {"Chest", B::Chest, B::Hips, P::Pelvis, A::Chest, false, {0, 1.19f, 0}, 0.34f, 0.15f},
    {"Head", B::Head, B::Chest, P::Head, A::Main, true, {0, 1.53f, 0}, 0.4f, 0.19f},
    {"LeftUpperArm",
     B::LeftUpperArm,
     B::Chest,
     P::LeftArm,
     A::Shoulder,
     true,
     {-0.22f, 1.46f, 0},
     0.26f,
     0.05f},
    {"LeftForearm",
     B::LeftForearm,
     B::LeftUpperArm,
     P::LeftArm,
     A::Forearm,
     false,
     {-0.22f, 1.2f, 0},
     0.24f,
     0.042f},
    {"LeftHand", B::LeftHand, B::LeftForearm, P::LeftArm, A::Hand, false, {-0.22f, 0.96f, 0}, 0.1f, 0.045f},
    {"RightUpperArm",
     B::RightUpperArm,
     B::Chest,
     P::RightArm,
     A::Shoulder,
     true,
     {0.22f, 1.46f, 0},
     0.26f,
     0.05f},
    {"RightForearm",
     B::RightForearm,
     B::RightUpperArm,
     P::RightArm,
     A::Forearm,
     false,
     {0.22f, 1.2f, 0},
     0.24f,
     0.042f},
    {"RightHand",
     B::RightHand,
     B::RightForearm,
     P::RightArm,
     A::Hand,
     false,
     {0.22f, 0.96f, 0},
     0.1f,
     0.045f},
    {"LeftUpperLeg",
     B::LeftUpperLeg,
     B::Hips,
     P::LeftLeg,
     A::UpperLeg,
     true,
     {-0.09f, 1.0f, 0},
     0.43f,
     0.075f},
    {"LeftLowerLeg",
     B::LeftLowerLeg,
     B::LeftUpperLeg,
     P::LeftLeg,
     A::Leg,
     false,
     {-0.09f, 0.57f, 0},
     0.43f,
     0.06f},
    {"LeftFoot", B::LeftFoot, B::LeftLowerLeg, P::LeftLeg, A::Foot, false, {-0.09f, 0.14f, 0}, 0.1f, 0.05f},
    {"RightUpperLeg",
     B::RightUpperLeg,
     B::Hips,
     P::RightLeg,
     A::UpperLeg,
     true,
     {0.09f, 1.0f, 0},
     0.43f,
     0.075f},
    {"RightLowerLeg",
     B::RightLowerLeg,
     B::RightUpperLeg,
     P::RightLeg,
     A::Leg,
     false,
     {0.09f, 0.57f, 0},
     0.43f,
     0.06f},
    {"RightFoot",
     B::RightFoot,
     B::RightLowerLeg,
     P::RightLeg,
     A::Foot,
     false,
     {0.09f, 0.14f, 0},
     0.1f,
     0.05f},
}};

// Reads members of one object, logging each problem once with the file and member path.
class Reader {
public:
    Reader(const std::string& file) : mFile(file) {}

    // The member is given as a dotted path, so a line reads like "DollLayout: doll.json: member
    // 'bones.Head.length' ...".
    void Problem(const std::string& member, const std::string& what) const {
        platform::DebugLog::Log("DollLayout: " + mFile + ": member '" + member + "' " + what);
    }

    // Null stands both for a missing member and for a parent that is not an object. The callers
    // then return without logging and keep the current value, so a file needs to name only what it
    // changes. The pointer leads into the parsed tree and is valid only while that tree lives and
    // is unchanged.
    const nlohmann::json* Member(const nlohmann::json& object, const char* name,
                                 const std::string& path) const {
        if (!object.is_object()) return nullptr;
        auto it = object.find(name);
        if (it == object.end()) return nullptr;
        (void)path;
        return &*it;
    }

    // Writes `out` only after the type and range checks pass; on every other path the caller's
    // value is untouched, which is what makes the built-in value survive.
    void Number(const nlohmann::json& object, const char* name, const std::string& path, float& out,
                float min, float max) const {
        const nlohmann::json* v = Member(object, name, path);
        if (!v) return;
        // An empty path gives the bare name, without a leading dot; "tuning" and "mass" give
        // "tuning.mass".
        const std::string where = path.empty() ? name : path + "." + name;
        // The type test has to come first, because the JSON library's get throws when asked to
        // turn a string or an object into a number.
        if (!v->is_number()) {
            Problem(where, "is " + platform::DescribeJson(*v) + ", not a number; the built-in value is kept");
            return;
        }
        const double d = v->get<double>();
        // NaN compares false with both limits and would pass the range test alone, hence the
        // separate isfinite.
        if (!std::isfinite(d) || d < min || d > max) {
            Problem(where,
                    "is out of range " + Text(min) + ".." + Text(max) + "; the built-in value is kept");
            return;
        }
        out = static_cast<float>(d);
    }

    void Integer(const nlohmann::json& object, const char* name, const std::string& path, int& out, int min,
                 int max) const {
        const nlohmann::json* v = Member(object, name, path);
        if (!v) return;
        const std::string where = path.empty() ? name : path + "." + name;
        // A number written with a fraction, even 3.0, is parsed as floating point and refused. The
        // range is tested on the long long, before the cast to int, so 4294967297 is reported
        // instead of being narrowed to 1.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
            Problem(where, "must be a whole number in " + std::to_string(min) + ".." + std::to_string(max) +
                               "; the built-in value is kept");
            return;
        }
        out = static_cast<int>(v->get<long long>());
    }

    // Takes a joint as [x, y, z] in model space. Either all three coordinates are accepted or none
    // is, so a joint is never left half changed.
    void Point(const nlohmann::json& object, const char* name, const std::string& path, Vector3& out) const {
        const nlohmann::json* v = Member(object, name, path);
        if (!v) return;
        const std::string where = path + "." + name;
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !(*v)[2].is_number()) {
            Problem(where, "must be an array of three numbers; the built-in value is kept");
            return;
        }
        const Vector3 p{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
        // x and z may lie on either side of the middle, but y starts at 0, which keeps joints from
        // going below the model's origin.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || std::fabs(p.x) > 5 ||
            std::fabs(p.z) > 5 || p.y < 0 || p.y > 5) {
            Problem(where, "is outside the doll's reach (x, z within 5, y 0..5); the built-in value is kept");
            return;
        }
        out = p;
    }

    // Relies on ParseHex leaving `out` alone when it fails, so a misspelt colour keeps the one
    // already there.
    void Colour(const nlohmann::json& value, const std::string& where, Color& out) const {
        if (!value.is_string() || !ParseHex(value.get<std::string>(), out))
            Problem(where, "must be a colour written \"#rrggbb\"; the built-in colour is kept");
    }

private:
    static std::string Text(float f) {
        // to_string writes six decimals, so 0.02 arrives as "0.020000" and is cut to "0.02". For
        // 1000 the loop stops at the point, which protects the whole part's zeros, and the next
        // step drops the point.
        std::string s = std::to_string(f);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    // Accepts exactly '#' and six hex digits of either case; the short "#rgb" form and a form with
    // alpha fail on length. `out` is assigned only once all digits have been read.
    static bool ParseHex(const std::string& text, Color& out) {
        if (text.size() != 7 || text[0] != '#') return false;
        int channels[3];
        for (int i = 0; i < 3; ++i) {
            int value = 0;
            for (int k = 0; k < 2; ++k) {
                // Channel i takes characters 1 + 2i and 2 + 2i. In "#ff8000" the green channel
                // reads '8' and '0' at 3 and 4: 8 * 16 + 0 = 128.
                const char ch = text[static_cast<std::size_t>(1 + i * 2 + k)];
                int digit;
                if (ch >= '0' && ch <= '9')
                    digit = ch - '0';
                else if (ch >= 'a' && ch <= 'f')
                    digit = ch - 'a' + 10;
                else if (ch >= 'A' && ch <= 'F')
                    digit = ch - 'A' + 10;
                else
                    return false;
                value = value * 16 + digit;
            }
            channels[i] = value;
        }
        out = Color::FromBytes(channels[0], channels[1], channels[2]);
        return true;
    }

    std::string mFile;
};

// Merges one table of colours by name into an array indexed by the values of enum E. Entries the
// file leaves out keep their colour, and one bad entry does not affect the others.
template <typename E, std::size_t N>
void ReadColourTable(const Reader& reader, const nlohmann::json& colours, const char* name,
                     std::array<Color, N>& out) {
    auto it = colours.find(name);
    if (it == colours.end()) return;
    const std::string path = std::string("colors.") + name;
    if (!it->is_object()) {
        reader.Problem(path, "must be an object of colours by name; the built-in colours are kept");
        return;
    }
    for (const auto& [key, value] : it->items()) {
        const auto member = platform::EnumFromName<E>(key);
        // An unknown name becomes -1, so the one range test below refuses it together with enum
        // members whose value lies past the end of the array.
        const int index = member ? static_cast<int>(*member) : -1;
        if (index < 0 || index >= static_cast<int>(N)) {
            reader.Problem(path + "." + key, "names no entry of the table; it is left out");
            continue;
        }
        reader.Colour(value, path + "." + key, out[static_cast<std::size_t>(index)]);
    }
}

// Reads the "id" of each part the file names. The IDs also have to fit together, so they are
// checked as a set once the loop is done, when the order of members in the file no longer matters.
void ReadParts(const Reader& reader, const nlohmann::json& root, DollLayout& layout) {
    auto it = root.find("parts");
    if (it == root.end()) return;
    if (!it->is_object()) {
        reader.Problem("parts", "must be an object of body parts; the built-in IDs are kept");
        return;
    }
    for (const auto& [key, value] : it->items()) {
        const auto part = platform::EnumFromName<BodyParts>(key);
        // MAX has a name like the real parts but is no body part, so it must not be used as an
        // index into PartIds.
        if (!part || *part == BodyParts::MAX) {
            reader.Problem("parts." + key, "names no body part; it is left out");
            continue;
        }
        reader.Integer(value, "id", "parts." + key, layout.PartIds[static_cast<std::size_t>(*part)], -1000,
                       1000);
    }
    // The pelvis must be scanned last, or a saw on the pelvis would never find a limb to take.
    const int pelvis = layout.PartIds[static_cast<std::size_t>(BodyParts::Pelvis)];
    // An equal ID counts as a breach too. If the file gives only the Pelvis a 2, the Head's
    // built-in 1 is not above it, and all six IDs go back to the defaults, including those that
    // were valid alone.
    for (std::size_t i = 0; i < layout.PartIds.size(); ++i)
        if (i != static_cast<std::size_t>(BodyParts::Pelvis) && layout.PartIds[i] <= pelvis) {
            reader.Problem("parts",
                           "gives the Pelvis an ID that is not the lowest; the built-in IDs are used");
            layout.PartIds = DollLayout::Default().PartIds;
            return;
        }
}

// Only joint, length and radius can be changed from the file; a bone's parent, body part and area
// stay as built in. Nothing is recomputed from a new length: a file that lengthens LeftUpperArm
// from 0.26 to 0.30 must itself lower the forearm's joint from 1.2 to 1.16, and the hand's with
// it, to keep the arm joined.
void ReadBones(const Reader& reader, const nlohmann::json& root, DollLayout& layout) {
    auto it = root.find("bones");
    if (it == root.end()) return;
    if (!it->is_object()) {
        reader.Problem("bones", "must be an object of bones; the built-in bones are kept");
        return;
    }
    for (const auto& [key, value] : it->items()) {
        DollBoneLayout* bone = nullptr;
        for (DollBoneLayout& b : layout.Bones)
            if (key == b.Name) bone = &b;
        if (!bone) {
            reader.Problem("bones." + key, "names no bone of the doll; it is left out");
            continue;
        }
        const std::string path = "bones." + key;
        reader.Point(value, "joint", path, bone->Joint);
        // The lower limits keep length and radius above zero, so a bone always has some size.
        reader.Number(value, "length", path, bone->Length, 0.02f, 1.5f);
        reader.Number(value, "radius", path, bone->Radius, 0.01f, 0.5f);
    }
}

// Each member name is tied to its field and limits here, so a new tuning value needs a line of its
// own to be readable from the file.
void ReadTuning(const Reader& reader, const nlohmann::json& root, DollLayout& layout) {
    auto it = root.find("tuning");
    if (it == root.end()) return;
    const std::string p = "tuning";
    if (!it->is_object()) {
        reader.Problem(p, "must be an object; the built-in tuning is kept");
        return;
    }
    const nlohmann::json& t = *it;
    DollPoserTuning& pose = layout.Poser;
    // Drags and gains may be 0, but mass, maxSpin, groundProbe, strideLength and blendRate have
    // lower limits above zero.
    reader.Number(t, "mass", p, layout.Mass, 0.1f, 1000.0f);
    reader.Number(t, "pelvisDrag", p, layout.PelvisDrag, 0.0f, 50.0f);
    reader.Number(t, "limbDrag", p, layout.LimbDrag, 0.0f, 50.0f);
    reader.Number(t, "poseGain", p, pose.PoseGain, 0.0f, 100.0f);
    reader.Number(t, "maxSpin", p, pose.MaxSpin, 0.1f, 200.0f);
    reader.Number(t, "balanceGain", p, pose.BalanceGain, 0.0f, 100.0f);
    reader.Number(t, "yawReturnGain", p, pose.YawReturnGain, 0.0f, 50.0f);
    reader.Number(t, "yawBlend", p, pose.YawBlend, 0.0f, 50.0f);
    reader.Number(t, "maxYawSpin", p, pose.MaxYawSpin, 0.0f, 100.0f);
    reader.Number(t, "maxTwist", p, pose.MaxTwist, 0.0f, 180.0f);
    reader.Number(t, "heightGain", p, pose.HeightGain, 0.0f, 100.0f);
    reader.Number(t, "leashGain", p, pose.LeashGain, 0.0f, 100.0f);
    reader.Number(t, "maxRiseSpeed", p, pose.MaxRiseSpeed, 0.0f, 50.0f);
    reader.Number(t, "maxFallSpeed", p, pose.MaxFallSpeed, 0.0f, 50.0f);
    reader.Number(t, "groundProbe", p, pose.GroundProbe, 0.1f, 20.0f);
    reader.Number(t, "strideLength", p, pose.StrideLength, 0.1f, 10.0f);
    reader.Number(t, "blendRate", p, pose.BlendRate, 0.1f, 100.0f);
    reader.Integer(t, "skinCount", p, layout.SkinCount, 0, 10);
}

// Handles two shapes under "colors": three tables keyed by enum names, and single colours that sit
// directly beside them.
void ReadColours(const Reader& reader, const nlohmann::json& root, DollLayout& layout) {
    auto it = root.find("colors");
    if (it == root.end()) return;
    if (!it->is_object()) {
        reader.Problem("colors", "must be an object; the built-in colours are kept");
        return;
    }
    ReadColourTable<SkinTone>(reader, *it, "skinTones", layout.SkinTones);
    ReadColourTable<HairColors>(reader, *it, "hairColors", layout.HairShades);
    ReadColourTable<ClothType>(reader, *it, "garments", layout.Garments);
    // Pairs each member name with the address of its field in `layout`, so one loop serves all the
    // single colours. The pointers are used only during this call.
    const std::pair<const char*, Color*> face[] = {{"eyes", &layout.Eyes},
                                                   {"lips", &layout.Lips},
                                                   {"cheeks", &layout.Cheeks},
                                                   {"brows", &layout.Brows},
                                                   {"dirt", &layout.Dirt},
                                                   {"outfitTop", &layout.OutfitTop},
                                                   {"outfitBottom", &layout.OutfitBottom},
                                                   {"outfitShoes", &layout.OutfitShoes},
                                                   {"paintedHair", &layout.PaintedHair}};
    for (const auto& [name, colour] : face)
        if (auto f = it->find(name); f != it->end())
            reader.Colour(*f, std::string("colors.") + name, *colour);
}

}  // namespace

// Returns a fresh copy on each call, which Parse is free to overwrite. Mass, the drags, the
// poser's tuning and SkinCount are not set here; they keep the values a new DollLayout starts
// with.
DollLayout DollLayout::Default() {
    DollLayout layout;
    // Scan order from the highest ID: arms go first to a saw on the pelvis, then legs, then the head.
    layout.PartIds = {1, 0, 4, 5, 2, 3};  // Head, Pelvis, LeftArm, RightArm, LeftLeg, RightLeg
    // The bones are chained by their numbers: an arm's 1.46 - 0.26 = 1.2 is the forearm's joint,
    // and a leg's 1.0 - 0.43 = 0.57 the lower leg's. The chest runs upwards instead, 1.19 + 0.34 =
    // 1.53, where the head begins.
    layout.Bones = DEFAULT_BONES;
    // In this table and the next two a colour's position is the value of its enum member
    // (SkinTone, HairColors, ClothType), so reordering an enum means reordering its table.
    layout.SkinTones = {Color::FromBytes(255, 214, 186), Color::FromBytes(214, 150, 104),
                        Color::FromBytes(128, 78, 50), Color::FromBytes(250, 196, 160)};
    layout.HairShades = {Color::FromBytes(120, 70, 42),  Color::FromBytes(255, 140, 190),
                         Color::FromBytes(255, 214, 92), Color::FromBytes(92, 214, 230),
                         Color::FromBytes(255, 140, 56), Color::FromBytes(40, 32, 38)};
    layout.Garments = {
        Color::FromBytes(232, 52, 74),   Color::FromBytes(255, 206, 60),  Color::FromBytes(40, 36, 44),
        Color::FromBytes(150, 92, 60),   Color::FromBytes(90, 150, 240),  Color::FromBytes(160, 100, 220),
        Color::FromBytes(255, 130, 190), Color::FromBytes(36, 32, 40),    Color::FromBytes(255, 140, 50),
        Color::FromBytes(225, 50, 70),   Color::FromBytes(255, 150, 200), Color::FromBytes(215, 40, 60),
        Color::FromBytes(250, 130, 185), Color::FromBytes(70, 130, 230),  Color::FromBytes(90, 200, 120),
        Color::FromBytes(60, 90, 160),   Color::FromBytes(80, 140, 230),  Color::FromBytes(100, 190, 110),
        Color::FromBytes(220, 40, 80),
    };
    layout.Eyes = Color::FromBytes(52, 36, 48);
    layout.Lips = Color::FromBytes(236, 92, 124);
    layout.Cheeks = Color::FromBytes(255, 150, 150);
    layout.Brows = Color::FromBytes(92, 58, 44);
    layout.OutfitTop = Color::FromBytes(255, 92, 160);
    layout.OutfitBottom = Color::FromBytes(110, 130, 230);
    layout.OutfitShoes = Color::FromBytes(255, 250, 252);
    layout.PaintedHair = Color::FromBytes(104, 62, 44);
    layout.Dirt = Color::FromBytes(112, 78, 48);
    return layout;
}

// Turns the text of a layout file into a complete layout. `fileName` is used only in log lines;
// nothing is opened here.
DollLayout DollLayout::Parse(std::string_view text, const std::string& fileName) {
    DollLayout layout = Default();
    nlohmann::json root;
    std::string error;
    // On a parse failure the whole file is set aside and the untouched defaults are returned.
    if (!platform::ParseJsonBounded(text, root, &error)) {
        platform::DebugLog::Log("DollLayout: " + fileName + ": cannot be read (" + error +
                                "); the built-in doll is used");
        return layout;
    }
    const Reader reader(fileName);
    // Valid JSON can still be an array or a plain value at the top, which has no members to read.
    if (!root.is_object()) {
        reader.Problem("(top)",
                       "is " + platform::DescribeJson(root) + ", not an object; the built-in doll is used");
        return layout;
    }
    ReadParts(reader, root, layout);
    ReadBones(reader, root, layout);
    ReadTuning(reader, root, layout);
    ReadColours(reader, root, layout);
    return layout;
}
