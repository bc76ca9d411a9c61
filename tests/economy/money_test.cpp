// The flying coin icon and the floating earnings text: an icon only shows
// coins that are already in the balance (a quit mid-flight loses nothing), so
// no flight changes it, whatever interrupts or restarts it; it arrives where
// it was sent and always goes back to its pool; the text fades and returns. Runs on the real pool collection
// and configuration.
#include "economy/money.h"

#include <gtest/gtest.h>

#include "core/configuration_service.h"
#include "core/pooling_system.h"
#include "economy/earn_text.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "ui/ui_fixture.h"

namespace tt::test {

class MoneyIconTest : public UiFixture {
protected:
    MoneyIconTest() {
        canvas = MakeMainCanvas();
        pools = PoolingSystem::Instance();
        pools->InstantiatePool();
        queuedBefore = pools->QueuedCount(PoolType::MoneyUI);
    }
    Money* TakeIcon(Vec2 at) {
        Money* icon = pools->Create<Money>(PoolType::MoneyUI, canvas->transform());
        if (icon) icon->SetPosition(Vec3(at.x, at.y, 0.0f));
        return icon;
    }
    int Coins() const { return ExchangeService::GetValue(CurrencyType::Coin, 0); }
    int PerBale() const { return ConfigurationService::Configurations().MoneyPerOneBale; }

    GameObject* canvas = nullptr;
    PoolingSystem* pools = nullptr;
    int queuedBefore = 0;
};

TEST_F(MoneyIconTest, FillEffectLandsOnTargetRunsItsCallbackOnceAndReturnsToPool) {
    Money* icon = TakeIcon({500, 600});
    ASSERT_NE(icon, nullptr);
    const Vec3 target(120, 1800, 0);
    int callbacks = 0;
    int coinsAtCallback = -1;
    Vec3 landedAt(0.0f);
    const int before = Coins();
    icon->FillEffect(target, 0.05f, 0.05f, 0.5f, 0.5f, [&] {
        ++callbacks;
        coinsAtCallback = Coins();
    });
    EXPECT_EQ(pools->QueuedCount(PoolType::MoneyUI), queuedBefore - 1);
    // Half way the icon is still out of the pool.
    Seconds(0.3f);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    // Just before landing it is almost at the target.
    Seconds(0.28f);
    landedAt = icon->GetPosition();
    Seconds(0.5f);
    EXPECT_LT(glm::length(landedAt - target), 60.0f);
    EXPECT_EQ(Coins(), before) << "the coins were credited by whoever sent the icon";
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(coinsAtCallback, before);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_EQ(pools->QueuedCount(PoolType::MoneyUI), queuedBefore);
    Seconds(1.0f);
    EXPECT_EQ(callbacks, 1) << "called back once";
}

// Every way a flight can end: the balance is untouched and the icon is back.
TEST_F(MoneyIconTest, InterruptedOrRestartedFlightsLeaveTheBalanceAndReturnTheIcon) {
    struct Case {
        const char* name;
        int expectedBales;
        void (*run)(Money*, const Vec3&);
    };
    const Case cases[] = {
        {"pay effect", 0, [](Money* m, const Vec3& t) { m->PayEffect(t, 0.05f, 0.05f, 0.5f, 0.5f); }},
        {"restarted mid-flight", 0,
         [](Money* m, const Vec3& t) {
             m->FillEffect(t, 0.05f, 0.05f, 0.5f, 0.5f);
             m->FillEffect(t, 0.05f, 0.05f, 0.5f, 0.5f);
         }},
        {"embedded before landing", 0,
         [](Money* m, const Vec3& t) {
             m->FillEffect(t, 0.05f, 0.05f, 0.5f, 0.5f);
             m->Embed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Money* icon = TakeIcon({300, 300});
        ASSERT_NE(icon, nullptr);
        const int before = Coins();
        c.run(icon, Vec3(100, 1800, 0));
        Seconds(1.5f);
        EXPECT_EQ(Coins(), before + c.expectedBales * PerBale());
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        EXPECT_EQ(pools->QueuedCount(PoolType::MoneyUI), queuedBefore);
    }
}

TEST_F(MoneyIconTest, ManyIconsInFlightAllGoHome) {
    const int before = Coins();
    for (int i = 0; i < 12; ++i) {
        Money* icon = TakeIcon({200.0f + i * 10.0f, 400});
        ASSERT_NE(icon, nullptr);
        icon->FillEffect(Vec3(100, 1800, 0), 0.07f, 0.1f, 0.5f, 60.0f);
    }
    Seconds(2.0f);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(pools->QueuedCount(PoolType::MoneyUI), queuedBefore);
}

TEST_F(MoneyIconTest, EarnTextFadesOutAndReturnsToItsPool) {
    const int earnQueued = pools->QueuedCount(PoolType::EarnText);
    EarnText* earn = pools->Create<EarnText>(PoolType::EarnText);
    ASSERT_NE(earn, nullptr);
    ASSERT_NE(earn->EarnedText.Get(), nullptr);
    earn->EarnedText->SetAlpha(0.0f);
    earn->Adjust("$40", 0.5f, 1.0f, Ease::Linear);
    Seconds(0.3f);
    EXPECT_EQ(earn->EarnedText->text(), "$40");
    EXPECT_FLOAT_EQ(earn->EarnedText->alpha(), 1.0f);
    Seconds(0.7f);  // half way through the fade
    EXPECT_GT(earn->EarnedText->alpha(), 0.2f);
    EXPECT_LT(earn->EarnedText->alpha(), 0.8f);
    Seconds(1.0f);
    EXPECT_FALSE(earn->gameObject()->activeSelf());
    EXPECT_EQ(pools->QueuedCount(PoolType::EarnText), earnQueued);
}

}  // namespace tt::test
