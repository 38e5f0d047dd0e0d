#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FatalPath.h"
#include "ObjectTestSupport.h"
#include "engine/ResourceManager.h"
#include "engine/UColor.h"
#include "engine/V3.h"
#include "object/Packet.h"
#include "object/PropertyArray.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"
#include "object/PropertySecureInt.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/Resources.h"
#include "object/Int.h"
#include "object/FloatFast.h"

namespace {

enum Fruit : int32_t { APPLE, PEAR, PLUM, FIG };

// An object with one member of every kind.
struct Sample : QelBase {
    ~Sample() override {
        // The slots hold objects of the test's world, which owns them.
        while (slots.firstChild)
            slots.BasicLink::remove(slots.firstChild);
        delete[] heights;
        delete[] points;
    }
    bool bFlag = false;
    int32_t count = 0, secret = 0, notNet = 0, notMemory = 0;
    uint32_t word = 0;
    float scale = 0;
    double speed = 0, fastSpeed = 0;
    UColor tint;
    UString label;
    Fruit fruit = APPLE;
    V3 position;
    QelBase* pOther = nullptr;
    QelBase* pSkin = nullptr;
    Reference<QelBase> target1{this};
    int32_t segments = 0, pointCount = 0;
    float* heights = nullptr;
    V3* points = nullptr;
    QelBase slots;

    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        list->add(new PropertyBool("bFlag", 0, &bFlag));
        list->add(new PropertyInt("count", 0, &count));
        list->add(new PropertySecureInt("secret", PROP_UNSIGNED, &secret));
        list->add(new PropertyInt("notNet", PROP_NOTNET, &notNet));
        list->add(new PropertyInt("notMemory", PROP_NOTMEMORY, &notMemory));
        list->add(new PropertyDWORD("word", 0, &word));
        list->add(new PropertyFloat("scale", 0, &scale));
        list->add(new PropertyDouble("speed", 0, &speed));
        list->add(new PropertyDouble("fastSpeed", PROP_FAST, &fastSpeed));
        list->add(new PropertyUColor("tint", 0, &tint));
        list->add(new PropertyUString("label", 0, &label));
        list->add(new PropertyEnum<Fruit>("fruit", 0, &fruit, 4));
        PropertyContainer* where = new PropertyContainer("position", 0);
        where->add(new PropertyFloat("x", 0, &position.x));
        where->add(new PropertyFloat("y", 0, &position.y));
        where->add(new PropertyFloat("z", 0, &position.z));
        list->add(where);
        list->add(new PropertyPointer("pOther", 0, &pOther, QelBase::classDescriptor()));
        list->add(new PropertyPointer("pSkin", PROP_RESOURCE, &pSkin, QelBase::classDescriptor()));
        list->add(new PropertyReference<QelBase>("target1", PROP_RAWPOINTER, &target1));
        list->add(new PropertyInt("segments", 0, &segments));
        list->add(new PropertyArray<float>("heights[0]", 0, &heights, &segments));
        list->add(new PropertyInt("pointCount", 0, &pointCount));
        list->add(new PropertyArray<V3>("points", 0, &points, &pointCount));
        list->add(new PropertySubObject("slots", 0, &slots));
    }
};

// Registered objects and a resource directory for the life of a test.
struct World : ObjectReplication {
    World() {
        savedDirectory = setResourceDirectory(&resources);
        savedReplication = ObjectReplication::set(this);
        resources.addResource("skinA", &skin);
        for (int i = 0; i < 3; ++i) {
            registered[i].objectUID = 3 + i;
            ids()[3 + i] = &registered[i];
        }
    }
    ~World() {
        ids().clear();
        ObjectReplication::set(savedReplication);
        setResourceDirectory(savedDirectory);
    }
    // No role is current: ids resolve, and objects are deleted as plain objects.
    bool hasCurrentRole() override { return false; }
    void destroyRegistered(QelBase*) override {}
    QelBase* findObject(int32_t id) override {
        auto it = ids().find(id);
        return it == ids().end() ? nullptr : it->second;
    }
    static std::map<int32_t, QelBase*>& ids() {
        static std::map<int32_t, QelBase*> map;
        return map;
    }
    ResourceManager* savedDirectory = nullptr;
    ObjectReplication* savedReplication = nullptr;
    ResourceManager resources;
    QelBase skin;
    QelBase registered[3];
};

// An object with an embedded list of items of the class (QelBase: any object). Registered items
// belong to the test's world and are let go; any other item goes with the list.
template <class Item>
struct ItemsOwner : QelBase {
    QelBase items;
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        list->add(new PropertySubObject("items", 0, &items, Item::classDescriptor()));
    }
    ~ItemsOwner() override {
        for (BasicLink* node = items.firstChild; node;) {
            BasicLink* following = node->next;
            if (static_cast<QelBase*>(node)->objectUID > 0)
                items.BasicLink::remove(node);
            node = following;
        }
    }
};

void fill(Sample& s, World& w) {
    s.bFlag = true;
    s.count = -1;
    s.secret = -7;
    s.notNet = 11;
    s.notMemory = 12;
    s.word = 0xCAFEF00D;
    s.scale = 0.1f;
    s.speed = 0.1;
    s.fastSpeed = 0.0001;
    s.tint = UColor(255, 0, 0, 255);
    s.label = "Basket";
    s.fruit = PLUM;
    s.position = V3(1.5f, -2.0f, 0.25f);
    s.pOther = &w.registered[0];
    s.pSkin = &w.skin;
    s.target1.set(&w.registered[1]);
    s.segments = 3;
    s.heights = new float[3]{1, 2, 3};
    s.pointCount = 2;
    s.points = new V3[2]{V3(1, 2, 3), V3(4, 5, 6)};
    s.slots.add(&w.registered[2]);
    s.setState(6, 0.0, false);
    s.timeInState = 1.25;
    s.stateLeft = 4.0;
    s.stateGoto = 6;
    s.objectUID = -1;
}

std::unique_ptr<Packet> writeObject(QelBase& o, int type) {
    auto p = std::make_unique<Packet>(type, 4096);
    o.netSerialize(p.get());
    p->rewindToRead();
    return p;
}

// Every property of a list by its path ("position/x").
void collect(Property* p, const UString& prefix, std::map<UString, Property*>& out) {
    for (BasicLink* n = p->firstChild; n; n = n->next) {
        Property* child = static_cast<Property*>(n);
        out[prefix + child->name] = child;
        collect(child, prefix + child->name + "/", out);
    }
}

} // namespace

TEST(Property, ObjectRoundTripsThroughAPacketWithTheSkipRules) {
    World w;
    Sample a;
    fill(a, w);
    for (int type : {int(PACKET_NETWORK), PACKET_NETWORK | PACKET_DEBUG, 0}) {
        auto p = writeObject(a, type);
        w.registered[2].parent->remove(&w.registered[2]); // as freshly spawned objects are
        Sample b;
        b.notNet = 21;
        b.notMemory = 22;
        b.timeInState = 9;
        b.netSerialize(p.get());
        ASSERT_FALSE(p->failed()) << p->failure();
        EXPECT_TRUE(p->isAtEnd());
        EXPECT_TRUE(b.bFlag);
        EXPECT_EQ(b.count, -1);
        EXPECT_EQ(b.secret, -7);
        EXPECT_EQ(b.notNet, 21);
        EXPECT_EQ(b.notMemory, 22);
        EXPECT_EQ(b.word, 0xCAFEF00Du);
        EXPECT_EQ(b.scale, 0.1f);
        EXPECT_EQ(b.speed, static_cast<double>(0.1f)); // carried as a 4-byte float
        EXPECT_EQ(b.fastSpeed, 0.00009995698928833008);
        EXPECT_EQ(b.tint, a.tint);
        EXPECT_EQ(b.label, "Basket");
        EXPECT_EQ(b.fruit, PLUM);
        EXPECT_EQ(b.position.x, 1.5f);
        EXPECT_EQ(b.position.y, -2.0f);
        EXPECT_EQ(b.position.z, 0.25f);
        EXPECT_EQ(b.pOther, &w.registered[0]);
        EXPECT_EQ(b.pSkin, &w.skin);
        EXPECT_EQ(b.target1.get(), &w.registered[1]);
        ASSERT_NE(b.heights, nullptr);
        EXPECT_EQ(b.heights[2], 3.0f);
        ASSERT_NE(b.points, nullptr);
        EXPECT_EQ(b.points[1].y, 5.0f);
        EXPECT_EQ(b.slots.firstChild, &w.registered[2]);
        // State and time in it travel, a pending change never does; the id never does.
        EXPECT_EQ(b.state, 6);
        EXPECT_EQ(b.timeInState, 1.25);
        EXPECT_EQ(b.stateLeft, 0.0);
        EXPECT_EQ(b.stateGoto, 0);
        EXPECT_EQ(b.objectUID, -1);
        b.slots.remove(&w.registered[2]);
        a.slots.add(&w.registered[2]);
    }

    // Values flagged PROP_NOTNET or PROP_NOTMEMORY leave no trace in any packet.
    auto before = writeObject(a, PACKET_NETWORK);
    a.notNet = 99999;
    a.notMemory = -99999;
    a.objectUID = 77;
    a.stateLeft = 100;
    a.stateGoto = 1000;
    auto after = writeObject(a, PACKET_NETWORK);
    a.objectUID = -1;
    ASSERT_EQ(before->length, after->length);
    EXPECT_EQ(memcmp(before->start, after->start, before->length), 0);
}

TEST(Property, ArraysTakeTheirCountFromTheOwnerAndAreBoundedByTheData) {
    float values[3] = {1, 2, 3};
    float* data = values;
    int32_t count = 3;
    PropertyArray<float> floats("heights[0]", 0, &data, &count);
    V3 vectors[3];
    V3* vdata = vectors;
    PropertyArray<V3> v3s("points", 0, &vdata, &count);
    Packet p;
    floats.netSerializeProperty(&p);
    EXPECT_EQ(p.getContentLength(), 12);
    v3s.netSerializeProperty(&p);
    EXPECT_EQ(p.getContentLength(), 48);
    EXPECT_EQ(floats.value2string(), "array[3]");

    // A count that the remaining bytes cannot hold fails the read before anything is allocated.
    p.rewindToRead();
    float* fresh = nullptr;
    int32_t claimed = 1000000000;
    PropertyArray<float> greedy("heights[0]", 0, &fresh, &claimed);
    greedy.netSerializeProperty(&p);
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(fresh, nullptr);
    int32_t negative = -1;
    Packet q;
    q.rewindToRead();
    PropertyArray<float> backwards("h", 0, &fresh, &negative);
    backwards.netSerializeProperty(&q);
    EXPECT_TRUE(q.failed());
    EXPECT_EQ(fresh, nullptr);
}

TEST(Property, ReadingAnArrayIntoAnOwnerThatHasOneIsRefused) {
    float values[2] = {1, 2};
    float* data = values;
    int32_t count = 2;
    PropertyArray<float> a("a", 0, &data, &count);
    Packet p;
    a.netSerializeProperty(&p);
    p.rewindToRead();
    values[0] = 7;
    a.netSerializeProperty(&p);
    EXPECT_TRUE(p.failed());
    EXPECT_NE(p.failure().find("'a'"), UString::npos) << p.failure();
    EXPECT_EQ(data, values); // the owner keeps its array and its values
    EXPECT_EQ(values[0], 7);
}

TEST(Property, TextForms) {
    World w;
    Sample a;
    fill(a, w);
    PropertyContainer* list = a.getProperties();
    std::map<UString, Property*> props;
    collect(list, "", props);
    const std::map<UString, UString> expected = {
        {"bFlag", UString(1, char(14))},
        {"count", "-1"},
        {"word", "cafef00d"},
        {"scale", "0.100000001"},
        {"position/x", "1.5"},
        {"position/y", "-2.0"},
        {"position/z", "0.25"},
        {"tint", "ffff0000"},
        {"label", "Basket"},
        {"fruit", "2"},
        {"pOther", QelBase::identity(&w.registered[0])},
        {"pSkin", "skinA"},
        {"heights[0]", "array[3]"},
        {"slots", "sub(" + QelBase::identity(&a.slots) + ")"},
        {"position", "..."},
        {"StateBase", "..."},
        {"StateBase/state", "6"},
        {"StateBase/timeInState", "1.25"},
    };
    for (const auto& [path, text] : expected) {
        ASSERT_TRUE(props.count(path)) << path;
        EXPECT_EQ(props[path]->value2string(), text) << path;
    }
    EXPECT_EQ(list->name, "QelBase (" + QelBase::identity(&a) + ")");
    EXPECT_EQ(PropertyContainer("empty", 0).value2string(), "(empty)");
    bool off = false;
    EXPECT_EQ(PropertyBool("b", 0, &off).value2string(), UString(1, char(13)));

    // Text back into a fresh object through the same properties.
    Sample b;
    PropertyContainer* blist = b.getProperties();
    std::map<UString, Property*> bprops;
    collect(blist, "", bprops);
    for (const auto& [path, prop] : props)
        bprops[path]->string2value(prop->value2string());
    EXPECT_FALSE(b.bFlag); // a bool takes no text
    EXPECT_EQ(b.count, -1);
    EXPECT_EQ(b.word, 0xCAFEF00Du);
    EXPECT_EQ(b.scale, 0.1f);
    EXPECT_EQ(b.tint, a.tint);
    EXPECT_EQ(b.label, "Basket");
    EXPECT_EQ(b.fruit, PLUM);
    EXPECT_EQ(b.position.y, -2.0f);
    EXPECT_EQ(b.pOther, &w.registered[0]);
    EXPECT_EQ(b.pSkin, &w.skin);
    EXPECT_EQ(b.target1.get(), &w.registered[1]);
    EXPECT_EQ(b.state, 6);
    delete blist;
    delete list;
}

// A text a property does not take leaves the member as it was and says why, in the words a
// packet uses for a value it refuses; one it takes says nothing. The reader's own range decides
// (least and most, the enumeration's count, the unsigned form's 0, a finite number), and a
// number too long for any int is refused rather than wrapped around.
TEST(Property, ATextNotTakenSaysWhyAndLeavesTheMember) {
    World w;
    int32_t plain = 5, ranged = 5, unsignedInt = 5, secure = 5;
    float finite = 2.0f, anyFloat = 2.0f;
    double finiteDouble = 2.0;
    uint32_t word = 7;
    UColor tint(1, 2, 3, 4);
    UString label = "short";
    Fruit fruit = PEAR;
    QelBase* pointer = &w.registered[0];
    PropertyInt plainProperty("plain", 0, &plain);
    PropertyInt rangedProperty("ranged", 0, &ranged, 1, 10);
    PropertyInt unsignedProperty("unsigned", PROP_UNSIGNED, &unsignedInt);
    PropertySecureInt secureProperty("secure", 0, &secure);
    PropertyFloat finiteProperty("finite", PROP_FINITE, &finite);
    PropertyFloat anyFloatProperty("anyFloat", 0, &anyFloat);
    PropertyDouble finiteDoubleProperty("finiteDouble", PROP_FINITE, &finiteDouble);
    PropertyDWORD wordProperty("word", 0, &word);
    PropertyUColor tintProperty("tint", 0, &tint);
    PropertyUString labelProperty("label", 0, &label);
    PropertyEnum<Fruit> fruitProperty("fruit", 0, &fruit, 4);
    PropertyPointer pointerProperty("p", 0, &pointer, PropertyInt::classDescriptor());
    QelBase* anyPointer = nullptr;
    PropertyPointer anyPointerProperty("anyP", 0, &anyPointer, nullptr);
    // A pointer its owner cannot do without is never emptied, but may name another object; one
    // that is empty already stays so.
    QelBase* required = &plainProperty;
    PropertyPointer requiredProperty("required", PROP_REQUIRED, &required, PropertyInt::classDescriptor());
    QelBase* unset = nullptr;
    PropertyPointer unsetProperty("unset", PROP_REQUIRED, &unset, PropertyInt::classDescriptor());
    double anyDouble = 2.0;
    PropertyDouble anyDoubleProperty("anyDouble", 0, &anyDouble);
    double fastDouble = 2.0;
    PropertyDouble fastDoubleProperty("fastDouble", PROP_FAST, &fastDouble);
    bool flag = false;
    PropertyBool flagProperty("flag", 0, &flag);
    const std::string digits(300, '7');
    const std::string longest(Packet::BUFFERSIZE - 1, 'B');
    const struct {
        Property* property;
        std::string text;
        std::string why; // empty when taken
        std::string after;
    } cases[] = {
        {&plainProperty, "12abc", "", "12"},
        {&plainProperty, "abc", "'plain' takes a whole number, not 'abc'", "12"},
        {&plainProperty, digits, "'plain' is 777777777777777777777..., outside -2147483648 to 2147483647", "12"},
        {&plainProperty, "-2147483649", "'plain' is -2147483649, outside -2147483648 to 2147483647", "12"},
        {&plainProperty, "-2147483648", "", "-2147483648"},
        {&rangedProperty, " 11", "'ranged' is 11, outside 1 to 10", "5"},
        {&rangedProperty, "10", "", "10"},
        {&rangedProperty, "0", "'ranged' is 0, outside 1 to 10", "10"},
        {&rangedProperty, "1", "", "1"},
        {&unsignedProperty, "-1", "'unsigned' is -1, outside 0 to 2147483647", "5"},
        {&secureProperty, digits, "'secure' is 777777777777777777777..., outside -2147483648 to 2147483647", "5"},
        {&fruitProperty, "4", "'fruit' is 4, outside 0 to 3", "1"},
        {&fruitProperty, "nan", "'fruit' takes a whole number, not 'nan'", "1"},
        {&fruitProperty, "-1", "'fruit' is -1, outside 0 to 3", "1"},
        {&fruitProperty, "3", "", "3"},
        {&finiteProperty, "nan", "'finite' is not a number", "2.0"},
        {&finiteProperty, "-1e999", "'finite' is -1e999, beyond what a level can hold", "2.0"},
        {&finiteProperty, "inf", "'finite' is infinite", "2.0"},
        {&finiteDoubleProperty, "1e999", "'finiteDouble' is 1e999, beyond what a level can hold", "2.0"},
        {&finiteDoubleProperty, "nan", "'finiteDouble' is not a number", "2.0"},
        {&finiteProperty, "x", "'finite' takes a number, not 'x'", "2.0"},
        // Every number row takes only what a level carries as a finite 4-byte float, whatever its
        // flags: a double too.
        {&anyFloatProperty, "1e30", "", "1000000015047466219876688855040.0"},
        {&anyFloatProperty, " -inf", "'anyFloat' is infinite", "1000000015047466219876688855040.0"},
        {&anyFloatProperty, "NaN", "'anyFloat' is not a number", "1000000015047466219876688855040.0"},
        {&anyFloatProperty, std::string(40, '9'),
         "'anyFloat' is 999999999999999999999..., beyond what a level can hold", "1000000015047466219876688855040.0"},
        {&anyFloatProperty, " -3.5e38 m", "'anyFloat' is -3.5e38, beyond what a level can hold",
         "1000000015047466219876688855040.0"},
        {&anyFloatProperty, "1e-999", "", "0.0"},
        {&anyDoubleProperty, "inf", "'anyDouble' is infinite", "2.0"},
        {&anyDoubleProperty, digits, "'anyDouble' is 777777777777777777777..., beyond what a level can hold", "2.0"},
        {&anyDoubleProperty, "3.5e38", "'anyDouble' is 3.5e38, beyond what a level can hold", "2.0"},
        {&anyDoubleProperty, "-0.25", "", "-0.25"},
        // The 16-bit form holds every finite float finitely (large ones clamped): nothing more.
        {&fastDoubleProperty, "nan", "'fastDouble' is not a number", "2.0"},
        {&fastDoubleProperty, "1e6", "", "1000000.0"},
        {&wordProperty, "-1", "'word' takes a hexadecimal number, not '-1'", "00000007"},
        {&wordProperty, "123456789", "'word' is 123456789, longer than 8 hexadecimal digits", "00000007"},
        {&wordProperty, "0xcafe", "", "0000cafe"},
        {&tintProperty, "nan", "'tint' takes a hexadecimal number, not 'nan'", "04010203"},
        {&labelProperty, std::string(Packet::BUFFERSIZE, 'A'),
         "'label' is 1024 bytes long; a level carries 1023 at most", "short"},
        {&labelProperty, longest, "", longest},
        {&pointerProperty, "ffff", "'p' takes no identity as small as ffff", QelBase::identity(pointer)},
        {&pointerProperty, "skinA", "'p' names an object of class 'QelBase', not a 'PropertyInt'",
         QelBase::identity(pointer)},
        {&pointerProperty, "7fffdeadbeef", "'p' names no live object 7fffdeadbeef", QelBase::identity(pointer)},
        {&pointerProperty, QelBase::identity(&w.registered[1]),
         "'p' names an object of class 'QelBase', not a 'PropertyInt'", QelBase::identity(pointer)},
        {&pointerProperty, QelBase::identity(&plainProperty), "", QelBase::identity(&plainProperty)},
        {&pointerProperty, "0", "", "NULL"},
        {&requiredProperty, "0", "'required' names what its owner cannot do without, and cannot be emptied",
         QelBase::identity(&plainProperty)},
        {&requiredProperty, QelBase::identity(&rangedProperty), "", QelBase::identity(&rangedProperty)},
        {&unsetProperty, "0", "", "NULL"},
        // A resource's name needs no PROP_RESOURCE.
        {&anyPointerProperty, "skinA", "", "skinA"},
        {&flagProperty, "1", "'flag' takes no typed value", std::string(1, char(13))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property->name.c_str()) + " " + c.text.substr(0, 30));
        EXPECT_EQ(c.property->string2value(c.text), c.why);
        EXPECT_EQ(c.property->value2string(), c.after);
    }
    // The longest text taken still travels.
    Packet packet(PACKET_NETWORK);
    labelProperty.netSerializeProperty(&packet);
    packet.rewindToRead();
    UString read;
    PropertyUString("label", 0, &read).netSerializeProperty(&packet);
    EXPECT_FALSE(packet.failed());
    EXPECT_EQ(read, longest);
}

TEST(Property, DecimalsAreWrittenInTheirShortestForm) {
    const struct {
        double value;
        const char* text;
    } decimals[] = {{1.5, "1.5"}, {2, "2.0"}, {-0.25, "-0.25"}, {static_cast<double>(0.1f), "0.100000001"}, {0, "0.0"}};
    for (const auto& c : decimals)
        EXPECT_EQ(Property::formatDecimal(c.value), c.text);
}

// What a packet may carry into a member is what the member's class can hold: a value outside a
// range, a number that is not finite where only finite ones are taken, an object of another
// class, a list child of another class all fail the packet, naming the property, and the
// member keeps its value. An enumeration holds every value of its int, and a plain number any
// number: those are taken as they come.
TEST(Property, ValuesTheMemberCannotHoldFailThePacket) {
    World w;
    // The bytes one property writes, ready to read.
    auto written = [](Property&& property, int type = PACKET_NETWORK) {
        auto p = std::make_unique<Packet>(type, 64);
        property.netSerializeProperty(p.get());
        p->rewindToRead();
        return p;
    };
    auto asInt = [&](int32_t v) { return written(PropertyInt("v", 0, &v)); };
    auto asFloat = [&](float v) { return written(PropertyFloat("v", 0, &v)); };
    // A resource's name as a damaged file may hold it: an escape sequence and far too long.
    UString damagedName = UString("\x1b[2J") + UString(200, 'x');
    auto asName = [&] {
        auto p = std::make_unique<Packet>(PACKET_NETWORK, 512);
        p->doUString(&damagedName, -1);
        p->rewindToRead();
        return p;
    };

    struct Case {
        const char* name;
        std::unique_ptr<Packet> packet;
        std::function<void(Packet*)> read; // reads into a member that starts at a value of its own
        std::function<bool()> holds; // whether the member holds what it should afterwards
        bool fails;
        const char* reason;
    };
    Fruit fruit = PEAR;
    int32_t count = 5;
    float scale = 2.0f;
    double speed = 2.0;
    QelBase* pointer = nullptr;
    auto readFruit = [&](Packet* p) {
        fruit = PEAR;
        PropertyEnum<Fruit>("fruit", 0, &fruit, 4).netSerializeProperty(p);
    };
    auto readCount = [&](Packet* p) {
        count = 5;
        PropertyInt("count", 0, &count, 1, 10).netSerializeProperty(p);
    };
    auto readScale = [&](Packet* p) {
        scale = 2.0f;
        PropertyFloat("scale", 0, &scale).netSerializeProperty(p);
    };
    auto readSpeed = [&](Packet* p) {
        speed = 2.0;
        PropertyDouble("speed", 0, &speed).netSerializeProperty(p);
    };
    auto readFiniteScale = [&](Packet* p) {
        scale = 2.0f;
        PropertyFloat("scale", PROP_FINITE, &scale).netSerializeProperty(p);
    };
    auto readFiniteSpeed = [&](Packet* p) {
        speed = 2.0;
        PropertyDouble("speed", PROP_FINITE, &speed).netSerializeProperty(p);
    };
    // registered[0] (id 3) is a plain QelBase: a pointer typed PropertyInt may not take it.
    auto readPointer = [&](Packet* p) {
        pointer = nullptr;
        PropertyPointer("pOther", 0, &pointer, PropertyInt::classDescriptor()).netSerializeProperty(p);
    };
    auto readResource = [&](Packet* p) {
        pointer = nullptr;
        PropertyPointer("pSkin", PROP_RESOURCE, &pointer, PropertyInt::classDescriptor()).netSerializeProperty(p);
    };
    QelBase* registered = &w.registered[0];
    QelBase* skin = &w.skin;
    // A refused value leaves the member as it was.
    const auto countKept = [&] { return count == 5; };
    const auto scaleKept = [&] { return scale == 2.0f; };
    const auto speedKept = [&] { return speed == 2.0; };
    const auto pointerKept = [&] { return pointer == nullptr; };
    Case cases[] = {
        {"enum above its values", asInt(4), readFruit, [&] { return static_cast<int32_t>(fruit) == 4; }, false, ""},
        {"enum below its values", asInt(-1), readFruit, [&] { return static_cast<int32_t>(fruit) == -1; }, false, ""},
        {"enum far out", asInt(INT32_MIN + 1), readFruit, [&] { return static_cast<int32_t>(fruit) == INT32_MIN + 1; },
         false, ""},
        {"enum's last value", asInt(3), readFruit, [&] { return fruit == FIG; }, false, ""},
        {"count above its range", asInt(11), readCount, countKept, true, "'count' is 11, outside 1 to 10"},
        {"count below its range", asInt(0), readCount, countKept, true, "'count' is 0"},
        {"count at its ends", asInt(10), readCount, [&] { return count == 10; }, false, ""},
        {"float not a number", asFloat(std::nanf("")), readScale, [&] { return std::isnan(scale); }, false, ""},
        {"float infinite", asFloat(INFINITY), readScale, [&] { return scale == INFINITY; }, false, ""},
        {"double infinite", asFloat(-INFINITY), readSpeed, [&] { return speed == -INFINITY; }, false, ""},
        {"finite float", asFloat(-1.5f), readScale, [&] { return scale == -1.5f; }, false, ""},
        {"finite-only float not a number", asFloat(std::nanf("")), readFiniteScale, scaleKept, true,
         "'scale' is not a number"},
        {"finite-only float infinite", asFloat(INFINITY), readFiniteScale, scaleKept, true, "'scale' is infinite"},
        {"finite-only double infinite", asFloat(-INFINITY), readFiniteSpeed, speedKept, true, "'speed' is infinite"},
        {"finite-only double", asFloat(0.25f), readFiniteSpeed, [&] { return speed == 0.25; }, false, ""},
        {"object of another class", written(PropertyPointer("p", 0, &registered, nullptr)), readPointer, pointerKept,
         true, "'pOther' names an object of class 'QelBase', not a 'PropertyInt'"},
        {"resource of another class", written(PropertyPointer("p", PROP_RESOURCE, &skin, nullptr)), readResource,
         pointerKept, true, "the resource 'skinA' is not a PropertyInt"},
        // Quoted only in part, and printable.
        {"resource of a damaged name", asName(), readResource, pointerKept, true,
         "Could not find resource '?[2Jxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'."},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.read(c.packet.get());
        EXPECT_EQ(c.packet->failed(), c.fails);
        EXPECT_TRUE(c.holds());
        EXPECT_NE(c.packet->failure().find(c.reason), UString::npos) << c.packet->failure().c_str();
    }
}

// An embedded list that names its children's class takes no child of another class, whether
// the body is read or only checked.
TEST(Property, AnEmbeddedListTakesOnlyChildrenOfItsClass) {
    World w;
    using Holder = ItemsOwner<PropertyInt>;
    int32_t value = 0;
    PropertyInt property("n", 0, &value);
    property.objectUID = 20;
    w.ids()[20] = &property;
    struct Case {
        const char* name;
        QelBase* child;
        bool checkOnly;
        bool fails;
    } cases[] = {
        {"a child of its class", &property, false, false},
        {"a child of another class", &w.registered[0], false, true},
        {"another class, checked only", &w.registered[0], true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder written;
        written.items.add(c.child);
        Packet p(PACKET_NETWORK, 256);
        written.netSerialize(&p);
        while (written.items.firstChild)
            written.items.BasicLink::remove(written.items.firstChild);
        p.rewindToRead();
        Holder read;
        Packet::Check check;
        check.target = &read;
        if (c.checkOnly)
            p.check = &check;
        read.netSerialize(&p);
        p.check = nullptr;
        EXPECT_EQ(p.failed(), c.fails);
        EXPECT_EQ(read.items.firstChild != nullptr, !c.fails && !c.checkOnly);
        if (c.fails) {
            EXPECT_NE(p.failure().find("a list of 'PropertyInt' objects holds a 'QelBase'"), UString::npos)
                << p.failure().c_str();
        }
    }
}

TEST(Property, WireForms) {
    int32_t minusOne = -1;
    Packet p;
    PropertyInt("i", 0, &minusOne).netSerializeProperty(&p);
    UColor red(255, 0, 0, 255);
    PropertyUColor("c", 0, &red).netSerializeProperty(&p);
    EXPECT_EQ(std::vector<uint8_t>(p.start, p.cursor), (std::vector<uint8_t>{0x41, 0x00, 0x00, 0xFF, 0xFF}));

    // The remote-call argument types take the same forms as their properties.
    Int arg;
    arg.value = -1;
    FloatFast fast;
    fast.value = 1.0f;
    Packet q;
    arg.netSerialize(&q);
    fast.netSerialize(&q);
    EXPECT_EQ(std::vector<uint8_t>(q.start, q.cursor), (std::vector<uint8_t>{0x41, 0x00, 0x3C}));
    QelBase list;
    arg.addPropertyTo(&list, "_state");
    fast.addPropertyTo(&list, "_delay");
    EXPECT_EQ(static_cast<Property*>(list.firstChild)->name, "_state");
    EXPECT_EQ(static_cast<Property*>(list.lastChild)->flags, PROP_FAST);

    // Memory copies carry a reference marked PROP_RAWPOINTER as the raw pointer, full width.
    World w;
    Sample a;
    fill(a, w);
    PropertyReference<QelBase> ref("target1", PROP_RAWPOINTER, &a.target1);
    Packet memory(PACKET_MEMORY);
    ref.netSerializeProperty(&memory);
    EXPECT_EQ(memory.getContentLength(), static_cast<int>(sizeof(void*)));
    Packet network(PACKET_NETWORK);
    ref.netSerializeProperty(&network);
    EXPECT_EQ(network.getContentLength(), 1);
    memory.rewindToRead();
    Sample b;
    PropertyReference<QelBase> bref("target1", PROP_RAWPOINTER, &b.target1);
    bref.netSerializeProperty(&memory);
    EXPECT_EQ(b.target1.get(), &w.registered[1]);
    EXPECT_EQ(w.registered[1].referrers.count(), 2);
}

TEST(Property, AVectorIsAGroupOfItsThreeComponentsAsPlainFloats) {
    V3 v(1.0f, -2.0f, 0.5f);
    std::unique_ptr<PropertyContainer> group(PropertyContainer::vector("position", &v));
    EXPECT_EQ(group->name, "position");
    std::vector<std::string> names;
    for (BasicLink* node = group->firstChild; node; node = node->next) {
        auto* component = static_cast<Property*>(node);
        EXPECT_TRUE(IS_KIND_OF(component, PropertyFloat));
        EXPECT_EQ(component->flags, 0);
        names.push_back(component->name.c_str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "z"}));

    Packet p;
    group->netSerializeProperty(&p);
    EXPECT_EQ(std::vector<uint8_t>(p.start, p.cursor),
              (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F}));
    p.rewindToRead();
    V3 read(9.0f, 9.0f, 9.0f);
    std::unique_ptr<PropertyContainer>(PropertyContainer::vector("position", &read))->netSerializeProperty(&p);
    EXPECT_EQ(read, v);
}

TEST(Property, FlaggedPropertiesAndConstructors) {
    QelBase owner;
    int32_t v = 0;
    PropertyContainer list("list", 0);
    list.add(new PropertyInt("a", PROP_NOEDIT, &v));
    PropertyContainer* group = new PropertyContainer("group", 0);
    group->add(new PropertyInt("b", 0, &v));
    group->add(new PropertyInt("c", PROP_NOEDIT | PROP_FAST, &v));
    list.add(group);
    list.removeFlaggedProperties(PROP_NOEDIT);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(group->count(), 1);
    EXPECT_EQ(static_cast<Property*>(group->firstChild)->name, "b");

    // The most derived class's constructor is found: it comes later in the list.
    PropertyContainer classList("c", 0);
    PropertyContainer* baseConstruct = new PropertyContainer("construct", PROP_CONSTRUCTOR);
    PropertyContainer* ownConstruct = new PropertyContainer("construct", PROP_CONSTRUCTOR);
    PropertyContainer* nested = new PropertyContainer("inner", PROP_CONSTRUCTOR);
    classList.add(baseConstruct);
    classList.add(new PropertyInt("x", 0, &v));
    classList.add(ownConstruct);
    EXPECT_EQ(classList.findConstructor(), ownConstruct);
    ownConstruct->add(nested); // a child's subtree is searched before the child itself
    EXPECT_EQ(classList.findConstructor(), nested);
    PropertyContainer bare("bare", PROP_CONSTRUCTOR);
    EXPECT_EQ(bare.findConstructor(), &bare);
}

namespace {

struct Buildable : QelBase {
    U3_DECLARE_CLASS()
public:
    int32_t segments = 0;
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        PropertyContainer* construct = new PropertyContainer("construct", PROP_CONSTRUCTOR);
        construct->add(new PropertyInt("_base", 0, &segments));
        list->add(construct);
    }
};
struct BuildableTerrain : Buildable {
    U3_DECLARE_CLASS()
public:
    void addPropertiesTo(QelBase* list) override {
        Buildable::addPropertiesTo(list);
        PropertyContainer* construct = new PropertyContainer("construct", PROP_CONSTRUCTOR);
        construct->add(new PropertyInt("_segments", 0, &segments));
        list->add(construct);
    }
};
struct Unbuildable : QelBase {
    U3_DECLARE_CLASS()
};

U3_IMPLEMENT_CLASS(Buildable, QelBase, BasicLink)
U3_IMPLEMENT_CLASS(BuildableTerrain, Buildable, BasicLink)
U3_IMPLEMENT_CLASS(Unbuildable, QelBase, BasicLink)

} // namespace

TEST(Property, ClassPropertyOffersTheClassOwnConstructor) {
    PropertyClass pc("BuildableTerrain", 0, BuildableTerrain::classDescriptor());
    ASSERT_EQ(pc.count(), 1);
    Property* construct = static_cast<Property*>(pc.firstChild);
    EXPECT_EQ(construct->name, "construct");
    EXPECT_EQ(static_cast<Property*>(construct->firstChild)->name, "_segments");
    EXPECT_TRUE(IS_KIND_OF(pc.pInstance, BuildableTerrain));
    static_cast<PropertyInt*>(construct->firstChild)->string2value("40");
    EXPECT_EQ(static_cast<BuildableTerrain*>(pc.pInstance)->segments, 40);
}

TEST(PropertyDeathTest, ClassWithoutConstructorIsFatal) {
    EXPECT_FATAL({ PropertyClass pc("Unbuildable", 0, Unbuildable::classDescriptor()); },
                 "Statement: constructor!=NULL\n Function: PropertyClass");
}

// The body of a plain object whose child list names the given ids.
std::unique_ptr<Packet> childListOf(std::vector<int32_t> ids) {
    auto p = std::make_unique<Packet>(PACKET_NETWORK, 256);
    QelBase empty;
    PropertyContainer* props = empty.getProperties();
    props->netSerializeProperty(p.get());
    delete props;
    bool has = true;
    p->doBool(&has);
    for (int32_t id : ids)
        p->doUInt(&id);
    int32_t end = 0;
    p->doUInt(&end);
    p->rewindToRead();
    return p;
}

// Reads the body into the object, or with checkOnly only checks it against the object (into a
// stand-in of the same class), as a role checks a body from a peer first.
template <class T>
void readBody(T* object, Packet* p, bool checkOnly) {
    if (!checkOnly) {
        object->netSerialize(p);
        return;
    }
    T standIn;
    Packet::Check check;
    check.target = object;
    p->check = &check;
    standIn.netSerialize(p);
    p->check = nullptr;
}

// Hangs a chain of the given number of new plain objects below the object; returns the deepest.
QelBase* chainBelow(QelBase* top, int levels) {
    for (; levels > 0; --levels) {
        QelBase* below = new QelBase();
        top->add(below);
        top = below;
    }
    return top;
}

TEST(QelBase, ChildListsFromPacketsNeverBreakTheTree) {
    World w;
    auto listOf = childListOf;
    QelBase holder;
    w.ids()[9] = &holder;
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        bool fails;
        int linked;
    } cases[] = {
        {"fresh objects", {3, 4}, false, 2},
        {"listed twice", {3, 3}, true, 1},
        {"already elsewhere", {5}, true, 0},
        {"its own ancestor", {9}, true, 0},
    };
    for (const Case& c : cases) {
        QelBase elsewhere;
        elsewhere.add(&w.registered[2]);
        QelBase* target = new QelBase();
        holder.add(target);
        w.ids()[10] = target;
        auto p = listOf(c.ids);
        target->netSerialize(p.get());
        EXPECT_EQ(p->failed(), c.fails) << c.name;
        EXPECT_EQ(target->count(), c.linked) << c.name;
        EXPECT_EQ(w.registered[2].parent, &elsewhere) << c.name;
        while (target->firstChild)
            target->remove(static_cast<QelBase*>(target->firstChild));
        elsewhere.remove(&w.registered[2]);
        target->deleteMe();
    }
    // The object itself.
    QelBase* self = new QelBase();
    w.ids()[11] = self;
    auto p = listOf({11});
    self->netSerialize(p.get());
    EXPECT_TRUE(p->failed());
    EXPECT_EQ(self->parent, nullptr);
    self->deleteMe();

    // A network packet lists only registered children; the list then ends at once.
    QelBase parent;
    QelBase* unregistered = new QelBase();
    parent.add(unregistered);
    Packet out(PACKET_NETWORK);
    parent.netSerialize(&out);
    Packet bare(PACKET_NETWORK);
    PropertyContainer* props = parent.getProperties();
    props->netSerializeProperty(&bare);
    delete props;
    ASSERT_EQ(out.getContentLength(), bare.getContentLength() + 2);
    EXPECT_EQ(out.start[bare.getContentLength()], 0x01); // the children bit in a bit byte
    EXPECT_EQ(out.start[bare.getContentLength() + 1], 0x00); // then the null reference
}

// A child list from outside builds no tree deeper than the limit, counted in objects from the
// top of the tree to its deepest leaf, whichever end of the tree the file builds first: a list
// deep in a tree taking a leaf, or a free list taking a child that has a deep subtree already.
// One level more fails the packet, read or only checked, and links nothing.
TEST(QelBase, ChildListsFromPacketsBuildNoTreeDeeperThanTheLimit) {
    World w;
    constexpr int MOST = QelBase::MAX_TREE_DEPTH;
    const struct {
        const char* name;
        int listDepth, childHeight;
        bool fails;
    } cases[] = {
        {"a leaf at the deepest level", MOST - 1, 1, false},
        {"a leaf one level deeper", MOST, 1, true},
        {"a free list, a subtree down to the deepest level", 1, MOST - 1, false},
        {"a free list, a subtree one level deeper", 1, MOST, true},
        {"halfway down, half the limit", MOST / 2, MOST / 2, false},
        {"halfway down, one level more", MOST / 2, MOST / 2 + 1, true},
    };
    for (const auto& c : cases) {
        for (bool checkOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (checkOnly ? ", checked only" : ", read"));
            QelBase* top = new QelBase();
            QelBase* list = chainBelow(top, c.listDepth - 1);
            QelBase& child = w.registered[0];
            chainBelow(&child, c.childHeight - 1);
            auto p = childListOf({3});
            readBody(list, p.get(), checkOnly);
            EXPECT_EQ(p->failed(), c.fails);
            if (c.fails) {
                EXPECT_EQ(p->failure(), UString("child list nests objects deeper than 1000"));
            }
            EXPECT_EQ(child.parent, c.fails || checkOnly ? nullptr : list);
            if (child.parent)
                list->remove(&child);
            child.deleteChildren();
            delete top;
        }
    }
}

// An embedded object has no parent link to its owner, so a tree that went on below one could
// not be measured: a file could stack such lists, each shallow, into a tree as deep as it liked.
// The objects of an embedded list stay leaves: a child list from outside gives them no child
// and no child in a list embedded in them, and puts no object that holds a child into an
// embedded list, read or only checked. The embedded list counts as a level below its owner.
TEST(QelBase, TheObjectsOfAnEmbeddedListStayLeaves) {
    World w;
    using Owner = ItemsOwner<QelBase>;
    // A registered owner; its id is 20.
    Owner registeredOwner;
    registeredOwner.objectUID = 20;
    w.ids()[20] = &registeredOwner;
    // The body of an owner whose embedded list holds the objects.
    auto ownerListing = [](std::vector<QelBase*> items) {
        Owner written;
        for (QelBase* item : items)
            written.items.add(item);
        auto p = std::make_unique<Packet>(PACKET_NETWORK, 256);
        written.netSerialize(p.get());
        while (written.items.firstChild)
            written.items.BasicLink::remove(written.items.firstChild);
        p->rewindToRead();
        return p;
    };
    QelBase& plain = w.registered[0];
    QelBase& other = w.registered[1];
    const char* const BELOW = "child list nests objects below an object of an embedded list";
    const char* const DEEPER = "child list nests objects deeper than 1000";
    constexpr int MOST = QelBase::MAX_TREE_DEPTH;
    struct Case {
        const char* name;
        // Sets the objects up and returns the body to read with the object to read it into.
        std::function<std::pair<std::unique_ptr<Packet>, QelBase*>(Owner* owner)> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"a leaf into the embedded list",
         [&](Owner* owner) { return std::make_pair(ownerListing({&plain}), static_cast<QelBase*>(owner)); }, nullptr},
        {"an object with a child into the embedded list",
         [&](Owner* owner) {
             chainBelow(&plain, 1);
             return std::make_pair(ownerListing({&plain}), static_cast<QelBase*>(owner));
         },
         BELOW},
        {"an object whose embedded list holds a child into the embedded list",
         [&](Owner* owner) {
             registeredOwner.items.add(new QelBase());
             return std::make_pair(ownerListing({&registeredOwner}), static_cast<QelBase*>(owner));
         },
         BELOW},
        // The owner's body gave the object to its list first.
        {"a child for an object of the embedded list",
         [&](Owner* owner) {
             owner->netSerialize(ownerListing({&other}).get());
             return std::make_pair(childListOf({3}), &other);
         },
         BELOW},
        {"a child in the embedded list of an object of the embedded list",
         [&](Owner* owner) {
             owner->netSerialize(ownerListing({&registeredOwner}).get());
             return std::make_pair(ownerListing({&plain}), static_cast<QelBase*>(&registeredOwner));
         },
         BELOW},
        {"a leaf into the embedded list of an owner two levels above the deepest",
         [&](Owner* owner) {
             chainBelow(&other, MOST - 4)->add(owner);
             return std::make_pair(ownerListing({&plain}), static_cast<QelBase*>(owner));
         },
         nullptr},
        {"a leaf into the embedded list of an owner one level above the deepest",
         [&](Owner* owner) {
             chainBelow(&other, MOST - 3)->add(owner);
             return std::make_pair(ownerListing({&plain}), static_cast<QelBase*>(owner));
         },
         DEEPER},
    };
    for (const Case& c : cases) {
        for (bool checkOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (checkOnly ? ", checked only" : ", read"));
            Owner* owner = new Owner();
            auto [p, into] = c.arrange(owner);
            const BasicLink* before = plain.parent;
            if (Owner* intoOwner = dynamic_cast<Owner*>(into))
                readBody(intoOwner, p.get(), checkOnly);
            else
                readBody(into, p.get(), checkOnly);
            EXPECT_EQ(p->failed(), c.reason != nullptr);
            if (c.reason) {
                EXPECT_EQ(p->failure(), UString(c.reason));
            }
            EXPECT_EQ(plain.parent, c.reason || checkOnly ? before : &owner->items);
            // Everything back to free objects.
            for (QelBase* o : {&plain, &other, static_cast<QelBase*>(&registeredOwner), static_cast<QelBase*>(owner)})
                if (o->parent)
                    o->parent->remove(o);
            for (QelBase* o : {&plain, &other, &registeredOwner.items})
                o->deleteChildren();
            delete owner;
        }
    }
    w.ids().erase(20);
}

TEST(QelBase, DebugPacketsCarryAndCheckTheMarker) {
    QelBase a;
    Packet p(PACKET_DEBUG);
    a.netSerialize(&p);
    p.rewindToRead();
    QelBase b;
    b.netSerialize(&p);
    EXPECT_FALSE(p.failed());
    EXPECT_TRUE(p.isAtEnd());
    Packet plain(0);
    a.netSerialize(&plain);
    EXPECT_EQ(p.length, plain.getContentLength() + 4);
}
