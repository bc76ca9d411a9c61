/*
 * Covers how products get their look, and the catalogue that describes them. The look tests fetch
 * entries by colour group and kind, then apply them to an object, where the colour and sometimes
 * the material land on a renderer below it; one test goes through the carry controller to show
 * that carrying applies the look too. The catalogue tests look entries up by id and by type. Both
 * services keep static state, so the tests reset them to stay independent of each other.
 */
#include "presentation/mat_service.h"

#include "../carry/carry_fixture.h"
#include "carry/hand_carry_point.h"
#include "engine/resources.h"
#include "presentation/mat_collection.h"

namespace tt::test {
namespace {

// Resets the service before and after each test, so that a look loaded by one test cannot reach
// another, even in a different fixture.
class MatServiceTest : public CarryTest {
protected:
    MatServiceTest() { MatService::ResetForTests(); }
    ~MatServiceTest() override { MatService::ResetForTests(); }
};

TEST_F(MatServiceTest, TheCollectionHasANormalLookForEveryGroup) {
    // Relies on PURPLE being the last group and on the values running from 0 without gaps.
    for (int g = 0; g <= static_cast<int>(MatColorGroup::PURPLE); ++g) {
        // Leaving out the second argument asks for the Normal kind.
        const GMat* m = MatService::GetMat(static_cast<MatColorGroup>(g));
        ASSERT_NE(m, nullptr) << EnumName(static_cast<MatColorGroup>(g));
        EXPECT_EQ(m->matType, MatType::Normal);
        EXPECT_EQ(m->matColorGroup, static_cast<MatColorGroup>(g));
    }
    EXPECT_FALSE(Log::Contains("Duplicate Mat"));
    // A pair that the collection does not hold gives null, not the group's Normal look.
    EXPECT_EQ(MatService::GetMat(MatColorGroup::GREEN, MatType::YarnBall), nullptr);
}

TEST_F(MatServiceTest, ALookRecoloursTheFirstRendererBelowAndAMaterialAlsoSetsTheKind) {
    GameObject* item = GameObject::Create("Item");
    // The item itself has no renderer. Both renderers sit on children, and Model is created first,
    // so its renderer is the first one found.
    GameObject* model = GameObject::Create("Model", item->transform());
    auto* first = model->AddComponent<MeshRenderer>();
    auto* second = GameObject::Create("Trim", item->transform())->AddComponent<MeshRenderer>();
    // A kind set beforehand, so that it shows whether a look without a material leaves it alone.
    first->Material = MaterialKind::Fabric;

    GMat plain;
    plain.color = Color::FromHex(0xC8553D);
    MatService::UpdateObjectWithGMat(item, plain);
    EXPECT_EQ(first->BaseColor, plain.color);
    EXPECT_EQ(first->Material, MaterialKind::Fabric);
    // Only the first renderer takes the colour; the second keeps its white.
    EXPECT_EQ(second->BaseColor, Color::White());

    // The same colour with a material set: now the kind changes from Fabric to Glossy as well.
    GMat glossy = plain;
    glossy.Material.Set(MaterialKind::Glossy);
    MatService::UpdateObjectWithGMat(item, glossy);
    EXPECT_EQ(first->Material, MaterialKind::Glossy);
}

TEST_F(MatServiceTest, MissingLookOrRendererIsLoggedAndChangesNothing) {
    // Passes a null look, as a failed lookup would return; it must be logged and not followed.
    MatService::UpdateObjectWithGMat(GameObject::Create("Item"), nullptr);
    EXPECT_TRUE(Log::Contains("GMat is null, UpdateObjectWithGMat()"));
    // A valid look on an object without a renderer is logged under the object's name.
    MatService::UpdateObjectWithGMat(GameObject::Create("Bare"), GMat{});
    EXPECT_TRUE(Log::Contains("Bare Has no Renderer, can't update GMat"));
}

TEST_F(MatServiceTest, ACarriedProductLandsInItsLook) {
    // The hands need a carry point before the controller can accept the item.
    AddPoint<HandCarryPoint>(CarryPointType::Hands, "Hands");
    const GMat* blue = MatService::GetMat(MatColorGroup::BLUE);
    ASSERT_NE(blue, nullptr);
    CollectableObject item(GLOVE, *blue, MakeItemObject());
    ASSERT_TRUE(controller->CarryObject(item, 0.0f));
    // The test never applies the look itself, so the colour must have been set while the item was
    // being carried.
    EXPECT_EQ(item.ActiveGameObject->GetComponent<MeshRenderer>()->BaseColor, blue->color);
}

TEST(CollectableCatalogueTest, ShippedCatalogueHoldsTheSupplyAndTheMoneyBale) {
    CollectableObjectService::ResetForTests();
    const CollectableObjectData* supply = CollectableObjectService::GetCollectableObjectData(0);
    const CollectableObjectData* bale = CollectableObjectService::GetCollectableObjectData(2);
    ASSERT_NE(supply, nullptr);
    ASSERT_NE(bale, nullptr);
    EXPECT_EQ(supply->collectableObjectType, CollectableObjectType::Raw);
    EXPECT_EQ(bale->collectableObjectType, CollectableObjectType::Money);
    EXPECT_EQ(bale->CarryType, PoolType::Money);
    EXPECT_EQ(bale->CarryPointsType, CarryPointType::Back);
    // The lookup by type returns a list. It must not be empty, or the price check below would pass
    // without looking at a product.
    EXPECT_FALSE(CollectableObjectService::GetCollectableObjectData(CollectableObjectType::Products).empty());
    for (const CollectableObjectData* p :
         CollectableObjectService::GetCollectableObjectData(CollectableObjectType::Products))
        EXPECT_GT(p->Cost, 0) << "product " << p->Id;

    // Clearing the resource cache frees the loaded catalogue; the index is rebuilt, not left dangling.
    Resources::ClearCache();
    // Fetched anew, because supply and bale point into the catalogue that was just freed and must
    // not be read from here on.
    const CollectableObjectData* again = CollectableObjectService::GetCollectableObjectData(2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->collectableObjectType, CollectableObjectType::Money);
    CollectableObjectService::ResetForTests();
}

TEST(CollectableCatalogueTest, ALaterEntryWithTheSameIdReplacesTheEarlierOne) {
    CollectableObjectCollection c;
    // Two entries share id 4 and differ only in cost, 1 and 9, so the cost tells which one was
    // kept.
    c.CollectableObjects.resize(2);
    c.CollectableObjects[0].Id = 4;
    c.CollectableObjects[0].Cost = 1;
    c.CollectableObjects[1].Id = 4;
    c.CollectableObjects[1].Cost = 9;
    CollectableObjectService::SetCollectionForTests(c);
    ASSERT_NE(CollectableObjectService::GetCollectableObjectData(4), nullptr);
    EXPECT_EQ(CollectableObjectService::GetCollectableObjectData(4)->Cost, 9);
    // The list by type must drop the replaced entry too. Neither entry sets a type, so they are
    // found under the default, Products.
    EXPECT_EQ(CollectableObjectService::GetCollectableObjectData(CollectableObjectType::Products).size(), 1u);
    CollectableObject item(4, GMat{});
    // Nothing was set up for this pool type on the entry, so the answer is Undefined.
    EXPECT_EQ(item.GetStrogeType(PoolType::Money), PoolType::Undefined);
    // Removes the two made-up entries, which later tests would otherwise find in place of the
    // shipped catalogue.
    CollectableObjectService::ResetForTests();
}

}  // namespace
}  // namespace tt::test
