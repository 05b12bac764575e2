// The command push of DocumentsRepository: one command per request, in queueing order.
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "database/tables/document_command_outbox_entries.h"
#include "features/documents/data/repositories/document_command_rules.h"
#include "features/documents/data/repositories/documents_repository.h"

#include <set>

namespace nelvo {

namespace {

constexpr char kNoAcknowledgement[] = "Command push returned no acknowledgement.";

std::optional<std::string> sourceLocalIdOf(const DocumentCommandEnvelope& command) {
    return json_api::optionalText(json_api::objectOrEmpty(command.payload), "source_document_local_id");
}

const Json* acceptedDocument(const DocumentCommandAckRecord& ack) {
    const Json* data = findJsonMember(json_api::objectOrEmpty(ack.response), "data");
    return data != nullptr && data->is_object() ? data : nullptr;
}

std::vector<DocumentCommandEnvelope> single(DocumentCommandEnvelope command) {
    std::vector<DocumentCommandEnvelope> commands;
    commands.push_back(std::move(command));
    return commands;
}

}  // namespace

QCoro::Task<std::vector<DocumentCommandAckRecord>> DocumentsRepository::syncPendingCommands(
    std::optional<std::string> storeId) {
    auto gate = gate_;
    auto entering = gate->enter();
    const DocumentPushGate::Hold hold = co_await entering;
    auto pushing = pushPending(std::move(storeId));
    co_return co_await std::move(pushing);
}

QCoro::Task<std::vector<DocumentCommandAckRecord>> DocumentsRepository::pushPending(
    std::optional<std::string> storeId) {
    auto local = local_;
    auto remote = remote_;
    // No other run is live while the gate is held, so every row still "sending" was cut off.
    auto resetting = local->resetStuckSendingCommands();
    co_await std::move(resetting);

    std::vector<DocumentCommandAckRecord> acks;
    // Documents with a command still unsent in this run: their later commands, and those of the
    // documents that pay or convert them, wait, so the service never sees a change before the
    // one it builds on.
    std::set<std::string, std::less<>> held;
    // A document whose command failed lately waits out its back-off: resent on every run, its
    // commands would fill the runs and keep the others out.
    auto waitingToRetry = local->documentsWaitingToRetry(storeId);
    for (std::string& waiting : co_await std::move(waitingToRetry)) {
        held.insert(std::move(waiting));
    }
    // The outbox is read again past the held documents until the run has sent its share: commands
    // waiting behind a failing one must not fill every run, or no other document's command would
    // ever be sent. Every batch sends at least its first command (nothing in it is held when it is
    // read), and what a batch sent is acked, rejected or held afterwards, so the reads end.
    std::int64_t attempted = 0;
    while (attempted < DocumentsLocalDataSource::kPendingCommandsPerRun) {
        auto reading = local->pendingCommands(storeId, std::vector<std::string>(held.begin(), held.end()),
                                              DocumentsLocalDataSource::kPendingCommandsPerRun - attempted);
        const std::vector<DocumentCommandEnvelope> pending = co_await std::move(reading);
        if (pending.empty()) {
            break;
        }
        for (const DocumentCommandEnvelope& stored : pending) {
            const std::optional<std::string> sourceLocalId = sourceLocalIdOf(stored);
            if (held.contains(stored.aggregateLocalId) || (sourceLocalId && held.contains(*sourceLocalId))) {
                held.insert(stored.aggregateLocalId);
                continue;
            }
            ++attempted;
            DocumentCommandEnvelope command = stored;
            if (!command.aggregateServerId) {
                const std::string& owner =
                    sourceLocalId && !sourceLocalId->empty() ? *sourceLocalId : command.aggregateLocalId;
                auto lookup = local->serverIdForLocalDocument(owner);
                command.aggregateServerId = co_await std::move(lookup);
            }
            auto marking = local->updateCommandStatus(command.id, std::nullopt, command.retries,
                                                      std::string(db::kDocumentCommandSending));
            co_await std::move(marking);

            std::vector<DocumentCommandAckRecord> answer;
            std::optional<std::string> failure;
            try {
                auto sending = remote->pushCommands(single(command));
                answer = co_await std::move(sending);
            } catch (const std::exception& error) {
                failure = nelvoSafeErrorSummary(error).toStdString();
            } catch (...) {
                failure = nelvoSafeErrorSummary(std::current_exception()).toStdString();
            }
            if (failure || answer.empty()) {
                held.insert(command.aggregateLocalId);
                auto retrying =
                    local->updateCommandStatus(command.id, failure ? *failure : kNoAcknowledgement,
                                               command.retries + 1, std::string(db::kDocumentCommandRetry));
                co_await std::move(retrying);
                continue;
            }
            const DocumentCommandAckRecord ack = answer.front();
            acks.push_back(ack);
            auto recording = local->recordCommandAck(ack);
            co_await std::move(recording);

            if (ack.serverStatus == "accepted") {
                const std::optional<std::string> ackServerId =
                    ack.aggregateServerId && !ack.aggregateServerId->empty() ? ack.aggregateServerId
                                                                             : std::nullopt;
                std::optional<CommercialDocumentRecord> serviceCopy;
                if (const Json* data = acceptedDocument(ack)) {
                    serviceCopy = CommercialDocumentRecord::fromApi(*data);
                }
                // Accepted without the document, the local copy is still mapped to its server id, so
                // commands building on it carry that id and a later fetch finds this copy instead of
                // storing a second one.
                auto applying = local->applyAcceptedCommand(command.id, command.aggregateLocalId,
                                                            std::move(serviceCopy), ackServerId);
                co_await std::move(applying);
                auto acking = local->updateCommandStatus(command.id, std::nullopt, command.retries,
                                                         std::string(db::kDocumentCommandAcked));
                co_await std::move(acking);
            } else if (ack.serverStatus == "rejected") {
                auto rejecting = local->markCommandRejected(command.id, command.aggregateLocalId,
                                                            documentAckMessage(ack.response));
                co_await std::move(rejecting);
            } else {
                held.insert(command.aggregateLocalId);
                auto retrying =
                    local->updateCommandStatus(command.id, documentAckMessage(ack.response),
                                               command.retries + 1, std::string(db::kDocumentCommandRetry));
                co_await std::move(retrying);
            }
        }
    }
    co_return acks;
}

}  // namespace nelvo
