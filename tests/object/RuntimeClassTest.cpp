#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FatalPath.h"
#include "ObjectTestSupport.h"
#include "object/BasicLink.h"
#include "object/ObjectClasses.h"
#include "object/Property.h"
#include "object/PropertyBool.h"
#include "object/PropertyInt.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"

namespace {

RuntimeClassManager* registry() { return RuntimeClassManager::getInstance(); }

// Extra descriptors registered for one test; they leave the registry when they go.
std::unique_ptr<RuntimeClass> make(const char* name, RuntimeClass* parent = nullptr) {
    auto c = std::make_unique<RuntimeClass>(RuntimeClass::hashName(name), name, parent, nullptr);
    registry()->registerClass(c.get());
    return c;
}

int chainLength() {
    int n = 0;
    for (RuntimeClass* c = registry()->head; c; c = c->next)
        ++n;
    return n;
}

// Registered with itself as parent: a root class of its own.
RuntimeClass loneClass(1, "LoneTestClass", &loneClass, nullptr);

} // namespace

TEST(RuntimeClass, IdsHashTheNameAsSignedBytes) {
    EXPECT_EQ(RuntimeClass::hashName("BasicLink"), 0x1d88b430u);
    EXPECT_EQ(RuntimeClass::hashName("QelBase"), 0x4e8e73ddu);
    EXPECT_EQ(RuntimeClass::hashName("A"), 0x41u);
    EXPECT_EQ(RuntimeClass::hashName("\xc8"
                                     "A"),
              0xfffff909u); // 0xC8 counts as -56
    EXPECT_EQ(RuntimeClass::fixedIdName(0x04790976), "_04790976");
    EXPECT_EQ(RuntimeClass::fixedIdName(0xae3f6255), "_ae3f6255");
}

TEST(RuntimeClass, DescriptorsJoinTheRegistryOnlyWhenRegisteredAndOnlyOnce) {
    RuntimeClass lone(RuntimeClass::hashName("UnregisteredTestClass"), "UnregisteredTestClass", nullptr, nullptr);
    EXPECT_EQ(registry()->findByName("UnregisteredTestClass"), nullptr);
    EXPECT_EQ(registry()->findById(lone.id), nullptr);
    const int before = chainLength();
    registry()->registerClass(&lone);
    registry()->registerClasses({&lone, &lone});
    EXPECT_EQ(chainLength(), before + 1);
    EXPECT_EQ(registry()->findByName("UnregisteredTestClass"), &lone);
    registry()->sortClasses();
    EXPECT_FALSE(registry()->bBadClasses);
    registry()->unregisterClass(&lone);
    EXPECT_EQ(chainLength(), before);
    EXPECT_EQ(registry()->findByName("UnregisteredTestClass"), nullptr);
    registry()->sortClasses();
}

TEST(RuntimeClass, RegisteredClassesAreFoundByNameAndId) {
    // The object library's registration function registers every class of the object model,
    // also those nothing in the program refers to by name; running it again adds nothing.
    registerObjectClasses();
    const int registered = chainLength();
    registerObjectClasses();
    EXPECT_EQ(chainLength(), registered);
    const char* names[] = {
        "BasicLink",         "QelBase",         "Property",          "PropertyArrayBase",    "PropertyBool",
        "PropertyContainer", "PropertyDWORD",   "PropertyDouble",    "PropertyEnumBase",     "PropertyFloat",
        "PropertyInt",       "PropertyPointer", "PropertySecureInt", "PropertySubObject",    "PropertyUColor",
        "PropertyUString",   "PropertyClass",   "PropertyRPCBase",   "PropertyReferenceBase"};
    for (const char* name : names) {
        RuntimeClass* c = registry()->findByName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->id, RuntimeClass::hashName(name)) << name;
        EXPECT_EQ(registry()->findById(c->id), c) << name;
    }
    RuntimeClass* property = registry()->findByName("Property");
    EXPECT_EQ(property->parent, QelBase::classDescriptor());
    EXPECT_EQ(registry()->findByName("PropertyClass")->parent, registry()->findByName("PropertyContainer"));
    EXPECT_EQ(registry()->findByName("PropertyReferenceBase")->parent, registry()->findByName("PropertyPointer"));
    EXPECT_EQ(BasicLink::classDescriptor()->parent, nullptr);
    EXPECT_EQ(registry()->findByName("NoSuchClass"), nullptr);
    EXPECT_EQ(registry()->findById(0x12345678), nullptr);

    // Factories: plain nodes and objects can be made, properties cannot.
    std::unique_ptr<BasicLink> node(static_cast<BasicLink*>(BasicLink::classDescriptor()->create()));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getRuntimeClass(), BasicLink::classDescriptor());
    QelBase* object = QelBase::createObject(QelBase::classDescriptor());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getRuntimeClass()->name, "QelBase");
    object->deleteMe();
    EXPECT_EQ(property->create(), nullptr);
    EXPECT_EQ(QelBase::createObject(BasicLink::classDescriptor()), nullptr); // not an object
}

TEST(RuntimeClass, IsKindOfFollowsParents) {
    RuntimeClass* intClass = PropertyInt::classDescriptor();
    EXPECT_TRUE(intClass->isKindOf(intClass));
    EXPECT_TRUE(intClass->isKindOf(Property::classDescriptor()));
    EXPECT_TRUE(intClass->isKindOf(QelBase::classDescriptor())); // grandparent
    EXPECT_TRUE(intClass->isKindOf(BasicLink::classDescriptor()));
    EXPECT_FALSE(QelBase::classDescriptor()->isKindOf(intClass));

    RuntimeClass* lone = &loneClass;
    EXPECT_EQ(lone->parent, nullptr);
    EXPECT_FALSE(lone->isKindOf(QelBase::classDescriptor()));
    EXPECT_TRUE(lone->isKindOf(lone));

    PropertyInt p("x", 0, nullptr);
    EXPECT_TRUE(IS_KIND_OF(&p, Property));
    EXPECT_FALSE(IS_KIND_OF(static_cast<QelBase*>(&p), PropertyBool));
}

TEST(RuntimeClass, SortGivesNameOrderAndIndices) {
    auto b = make("B"), abc = make("Abc"), fixed = make("_0000abcd"), lower = make("abc"), ab = make("Ab");
    registry()->sortClasses();
    EXPECT_FALSE(registry()->bBadClasses);
    const auto& array = registry()->classArray;
    for (size_t i = 0; i < array.size(); ++i) {
        EXPECT_EQ(array[i]->index, static_cast<int32_t>(i));
        EXPECT_EQ(registry()->findByIndex(static_cast<int32_t>(i)), array[i]);
        if (i > 0) {
            EXPECT_LT(array[i - 1]->name, array[i]->name);
        }
    }
    EXPECT_EQ(registry()->findByIndex(-1), nullptr);
    EXPECT_EQ(registry()->findByIndex(static_cast<int32_t>(array.size())), nullptr);
    // Upper case, then the underscore, then lower case; a prefix first.
    EXPECT_LT(ab->index, abc->index);
    EXPECT_LT(abc->index, b->index);
    EXPECT_LT(b->index, fixed->index);
    EXPECT_LT(fixed->index, lower->index);
    for (RuntimeClass* c : array)
        if (c->name[0] >= 'A' && c->name[0] <= 'Z') {
            EXPECT_LT(c->index, fixed->index) << c->name;
        }

    std::vector<UString> lines = registry()->describeClasses();
    ASSERT_EQ(lines.size(), array.size());
    EXPECT_EQ(lines[ab->index], formatString("%d (%08x): Ab", ab->index, RuntimeClass::hashName("Ab")));
    EXPECT_EQ(lines[fixed->index], formatString("%d (%08x): _0000abcd", fixed->index, fixed->id));
}

TEST(RuntimeClass, DuplicateNamesAreFoundInAnyOrder) {
    for (int order = 0; order < 2; ++order) {
        auto first = make(order ? "TwinTestClass" : "ZTwinTestClass");
        auto second = make(order ? "ZTwinTestClass" : "TwinTestClass");
        auto twin = make("TwinTestClass");
        registry()->bBadClasses = false;
        registry()->sortClasses();
        EXPECT_TRUE(registry()->bBadClasses) << order;
    }
    registry()->bBadClasses = false;
    registry()->sortClasses();
    EXPECT_FALSE(registry()->bBadClasses);
}

TEST(RuntimeClassDeathTest, StartUpStopsOnDuplicateNames) {
    EXPECT_FATAL(
        {
            auto one = make("TwinTestClass");
            auto two = make("TwinTestClass");
            registry()->startUp();
        },
        "Statement: !m->bBadClasses");
}
