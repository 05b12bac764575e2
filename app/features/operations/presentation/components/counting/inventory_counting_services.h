#pragma once

#include "core/state/provider.h"
#include "core/time/clock.h"
#include "platform/connectivity/periodic_ticker.h"
#include "services/print_assets.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <string>

namespace nelvo {

// What the stock-take screens take from outside, so tests can fix it: the clock that dates a new
// session's name, the workspace's refresh timer and the ids of client references and scans.
inline const Provider<const Clock*> inventoryCountingClockProvider{
    "inventoryCountingClockProvider", [](Ref&) -> const Clock* { return &SystemClock::shared(); }};

using CountingTickerFactory = std::function<std::unique_ptr<PeriodicTicker>()>;
inline const Provider<CountingTickerFactory> inventoryCountingTickerFactoryProvider{
    "inventoryCountingTickerFactoryProvider",
    [](Ref&) -> CountingTickerFactory { return [] { return std::make_unique<QTimerTicker>(); }; }};

using CountingIdFactory = std::function<std::string()>;
inline const Provider<CountingIdFactory> inventoryCountingIdFactoryProvider{
    "inventoryCountingIdFactoryProvider", [](Ref&) -> CountingIdFactory {
        return [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); };
    }};

// The fonts the report PDF is drawn with.
inline const Provider<PrintAssets> inventoryCountPrintAssetsProvider{
    "inventoryCountPrintAssetsProvider", [](Ref&) { return PrintAssets::bundled(); }};

}  // namespace nelvo
