#pragma once

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "fake_service.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace nelvo::test {

// A REST client pointed at a fresh fake service, with short time-outs and retry waits that are
// recorded instead of slept.
class ApiClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.start());
        client = makeClient(service.baseUrl());
    }

    std::shared_ptr<NelvoApiClient> makeClient(const QString& baseUrl) {
        HttpClientOptions options;
        options.baseUrl = QUrl(baseUrl);
        options.timeouts.connect = std::chrono::milliseconds(2000);
        options.timeouts.send = std::chrono::milliseconds(2000);
        options.timeouts.receive = std::chrono::milliseconds(1000);
        options.retryDelay = [this](std::chrono::milliseconds wait) -> QCoro::Task<void> {
            waits.push_back(wait);
            co_return;
        };
        return std::make_shared<NelvoApiClient>(HttpClient::create(options));
    }

    // Runs a call and hands back its failure as the REST error type.
    template <class Task>
    static NelvoApiException failureOf(Task&& task) {
        try {
            runTask(std::forward<Task>(task));
        } catch (const NelvoApiException& e) {
            return e;
        }
        ADD_FAILURE() << "the call did not fail";
        return NelvoApiException({});
    }

    FakeService service;
    std::shared_ptr<NelvoApiClient> client;
    std::vector<std::chrono::milliseconds> waits;
};

}  // namespace nelvo::test
