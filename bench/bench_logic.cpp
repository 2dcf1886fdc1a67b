// Logic-step cost against the number of live bullets: each bullet has a per-frame update, a timer
// and a move sequence whose call-back retires it. Every frame a manager walks its tags as the
// game's bullet managers do (a look-up by tag for each tag in use, removing the retired), and
// spawns new ones under the lowest free tag, so the population stays at N while it keeps changing,
// as in a battle. The cost per bullet must stay flat as N grows, from 200 to 10,000 nodes
// (logic_linearity: cost per bullet at 10,000 over cost per bullet at 200; goal at most 1.3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "TagPool.h"
#include "backend/null/NullBackend.h"
#include "engine/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Bullet : public eng::Node {
public:
    static Bullet* create(float life, float vx) {
        auto* b = new Bullet();
        b->init();
        b->m_vx = vx;
        b->autorelease();
        b->scheduleUpdate();
        b->schedule("trail", [b](float) { b->m_trail += 1; }, 0.05f);
        b->runAction(eng::Sequence::create(eng::MoveBy::create(life, eng::Vec2(0, 200)),
                                           eng::CallFuncN::create([](eng::Node* n) { n->setVisible(false); })));
        return b;
    }
    void update(float dt) override { setPositionX(getPositionX() + m_vx * dt); }

private:
    float m_vx = 0;
    int m_trail = 0;
};

class Manager : public eng::Node {
public:
    explicit Manager(int population) : m_population(population) {}
    void update(float) override {
        for (int tag = 0; tag < m_tagCount; ++tag) {
            eng::Node* n = getChildByTag(tag);
            if (n && !n->isVisible()) removeChild(n, true);
        }
        while (int(getChildrenCount()) < m_population) spawn();
    }
    void spawn() {
        m_seed = m_seed * 1664525u + 1013904223u;
        const float r = float(m_seed >> 8) / float(1 << 24);
        addChild(Bullet::create(0.2f + 1.8f * r, 50.0f * r - 25.0f), 0, lowestFreeTag(this, m_tagCount));
    }

private:
    int m_population;
    unsigned m_seed = 7;
    int m_tagCount = 0;
};

eng::NullBackend& backend() {
    static auto* b = new eng::NullBackend(576, 324);
    return *b;
}

void BM_LogicStep(benchmark::State& state) {
    const int population = int(state.range(0));
    eng::setBackend(&backend());
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    auto* manager = new Manager(population);
    manager->init();
    manager->autorelease();
    scene->addChild(manager);
    manager->scheduleUpdate();
    // Two seconds first, so every bullet alive has been born during the run.
    for (int i = 0; i < 120; ++i) {
        director.stepLogic(kFrame);
        eng::AutoreleasePool::instance().drain();
    }
    for (auto _ : state) {
        director.stepLogic(kFrame);
        eng::AutoreleasePool::instance().drain();
    }
    state.SetComplexityN(population);
    state.counters["ns_per_bullet"] =
        benchmark::Counter(double(state.iterations()) * population, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director.reset();
}

BENCHMARK(BM_LogicStep)->Arg(200)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// Keeps the cost per bullet of each population, to print the growth after the table.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    std::map<long, double> perBullet;  // population -> seconds per bullet per step
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.complexity_n <= 0) continue;
            auto it = run.counters.find("ns_per_bullet");
            if (it != run.counters.end()) perBullet[long(run.complexity_n)] = double(it->second);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.perBullet.size() >= 2) {
        const auto& [fewN, few] = *reporter.perBullet.begin();
        const auto& [manyN, many] = *reporter.perBullet.rbegin();
        std::printf("logic step per bullet: %.0f ns at %ld bullets, %.0f ns at %ld; growth %.2f (goal <= 1.3: linear)\n",
                    few * 1e9, fewN, many * 1e9, manyN, few > 0 ? many / few : 0.0);
        std::printf("logic_linearity: %.3f\n", few > 0 ? many / few : 0.0);
    }
    eng::setBackend(nullptr);
    benchmark::Shutdown();
    return 0;
}
