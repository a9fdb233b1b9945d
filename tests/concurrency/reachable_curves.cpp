// Each band alone in each of its configurations, then every combination of
// the band curves found, each checked against the engine's running total.
#include "reachable_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine.h"
#include "graph_workload.h"
#include "jni_standin.h"
#include "native_methods.h"

namespace kurvix_concurrency {

namespace {

using Setup = std::vector<Step>; // the setters that put a band in one configuration

// A band curve the engine held, and the setters that gave it.
struct BandOption {
    std::vector<float> curve;
    Setup setup;
};

// The values the writers store into one band, field by field.
struct BandValues {
    std::vector<double> values[5]; // indexed by Setter
    bool touched;
};

std::vector<BandValues> CollectValues() {
    std::vector<BandValues> bands(kurvix::BAND_SLOTS);
    for (int w = 0; w < kWriterCount; ++w) {
        for (const Step &step : WriterCycle(w)) {
            std::vector<double> &field = bands[step.band].values[static_cast<int>(step.setter)];
            if (std::find(field.begin(), field.end(), step.value) == field.end()) {
                field.push_back(step.value);
            }
            bands[step.band].touched = true;
        }
    }
    return bands;
}

// The value each field holds after an initialisation, indexed by Setter;
// NaN for the frequency, whose default comes with an x position that no
// setter gives.
std::array<double, 5> Defaults(jint band) {
    const kurvix::BandParams &b = kurvix::DefaultGraph().bandTable.bands[band];
    return {static_cast<double>(b.type), std::nan(""), b.q, b.gain, static_cast<double>(b.state)};
}

// Every configuration of a band: each field at its default or at one of the
// other values stored into it. Q may also hold either shelf limit, which a
// shelf design writes back into the band.
std::vector<Setup> Configurations(jint band, const BandValues &v, const std::array<double, 5> &defaults) {
    std::vector<Setup> setups = {{}};
    for (int f = 0; f < 5; ++f) {
        std::vector<double> stored = v.values[f];
        if (static_cast<Setter>(f) == Setter::kQ) {
            stored.push_back(std::sqrt(2.0));
            stored.push_back(std::sqrt(0.5));
        }
        std::vector<double> choices;
        for (double value : stored) {
            if (value != defaults[f] && std::find(choices.begin(), choices.end(), value) == choices.end()) {
                choices.push_back(value);
            }
        }
        std::vector<Setup> next;
        for (const Setup &s : setups) {
            next.push_back(s); // the field left at its default
            for (double value : choices) {
                Setup extended = s;
                extended.push_back({static_cast<Setter>(f), band, value});
                next.push_back(extended);
            }
        }
        setups = next;
    }
    return setups;
}

const float *BandCurve(int32_t band) { return kurvix::BandCurve(kurvix::DefaultGraph(), band); }

// Empty when the band's curve is whole decibels of the floors or 0 dB, and
// every other slot is flat at 0 dB.
std::string CheckAlone(jint band, int32_t n) {
    for (int32_t slot = 0; slot < kurvix::BAND_SLOTS; ++slot) {
        for (int32_t k = 0; k < n; ++k) {
            const float v = BandCurve(slot)[k];
            const bool allowed = v == 0.0f || (slot == band && (v == -100.0f || v == -50.0f));
            if (!allowed) {
                char text[120];
                std::snprintf(text, sizeof text, "band %d alone: slot %d holds %.9g dB at point %d", band, slot,
                              static_cast<double>(v), k);
                return text;
            }
        }
    }
    return "";
}

// The distinct curves band `band` takes on grid `g` over its configurations;
// each configuration's state is added to the band's reachable states.
std::string FindBandOptions(const Grid &g, jint band, const BandValues &values, std::vector<BandOption> &options,
                            std::set<jint> &states) {
    InitGrid(g);
    for (const Setup &setup : Configurations(band, values, Defaults(band))) {
        InitGrid(g);
        for (const Step &step : setup) {
            Apply(step);
        }
        const int32_t n = kurvix::PointCount(kurvix::DefaultGraph());
        const std::string why = CheckAlone(band, n);
        if (!why.empty()) {
            return why;
        }
        states.insert(Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(kurvix_jni_standin::Env(), nullptr, band));
        std::vector<float> curve(BandCurve(band), BandCurve(band) + n);
        bool known = false;
        for (const BandOption &o : options) {
            known = known || o.curve == curve;
        }
        if (!known) {
            options.push_back({curve, setup});
        }
    }
    return "";
}

// Every combination of one option per band, set up in band order; the
// engine's total must be the exact sum of the band curves.
std::string AddCombinations(const Grid &g, const std::vector<std::vector<BandOption>> &options, Reachable &reachable) {
    std::vector<size_t> pick(options.size(), 0);
    Curve ys;
    for (;;) {
        InitGrid(g);
        for (size_t b = 0; b < options.size(); ++b) {
            for (const Step &step : options[b][pick[b]].setup) {
                Apply(step);
            }
        }
        const int32_t n = kurvix::PointCount(kurvix::DefaultGraph());
        for (int32_t k = 0; k < n; ++k) {
            double sum = 0.0;
            for (size_t b = 0; b < options.size(); ++b) {
                sum += static_cast<double>(options[b][pick[b]].curve[k]);
            }
            if (static_cast<double>(kurvix::TotalCurve(kurvix::DefaultGraph())[k]) != sum) {
                return "a combination's total is not the exact sum of its band curves";
            }
        }
        ReadCurve(ys);
        reachable.curves.insert(ys);
        for (jint i = 0; i < kCheckedPoints; ++i) {
            reachable.pointValues[i].insert(ys[i]);
        }
        size_t b = 0; // the next combination, as a mixed-radix count
        while (b < pick.size() && ++pick[b] == options[b].size()) {
            pick[b++] = 0;
        }
        if (b == pick.size()) {
            return "";
        }
    }
}

} // namespace

std::string FindReachable(Reachable &reachable) {
    const std::vector<BandValues> values = CollectValues();
    for (std::set<jint> &s : reachable.states) {
        s.insert(0); // every band is off after an initialisation
    }
    for (const Grid &g : kGrids) {
        std::vector<std::vector<BandOption>> options;
        for (jint band = 0; band < kurvix::BAND_SLOTS; ++band) {
            if (!values[band].touched) {
                continue; // stays off at 0 dB
            }
            options.emplace_back();
            const std::string why = FindBandOptions(g, band, values[band], options.back(), reachable.states[band]);
            if (!why.empty()) {
                return why;
            }
        }
        const std::string why = AddCombinations(g, options, reachable);
        if (!why.empty()) {
            return why;
        }
    }
    return "";
}

void ReadCurve(Curve &ys) {
    ys.assign(kArrayCapacity, kSentinel);
    kurvix_jni_standin::ShortArray array = {kArrayCapacity, ys.data(), false, 0, 0, 0};
    Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(kurvix_jni_standin::Env(), nullptr,
                                                            kurvix_jni_standin::AsJava(array));
}

} // namespace kurvix_concurrency
