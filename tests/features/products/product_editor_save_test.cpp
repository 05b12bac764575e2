/*
 * Runs the product save against recorded ports and a recorded view, with no window and no service.
 * The fixture's lambdas note what is sent, uploaded, shown and finished, and its switches decide
 * how the ports answer; their defaults give a save that succeeds. A test arranges the state and
 * the switches, runs the save and compares the records with the state's own values. The save
 * validates first, then sends, then uploads with the id from the answer, and a refused save or
 * upload leaves the state dirty for the next press.
 */
#include "features/products/presentation/product_editor/product_editor_save.h"

#include "core/errors/nelvo_api_exception.h"
#include "gate.h"
#include "run_task.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

// A service error as the REST client raises it.
inline NelvoApiException apiError(int status, const QString& message, FieldErrors errors = {}) {
    NelvoApiException::Details details;
    details.message = message;
    details.statusCode = status;
    details.errors = std::move(errors);
    return NelvoApiException(std::move(details));
}

using namespace product_editor;

// The save with its outside world recorded: what was sent, uploaded and shown.
class ProductEditorSaveTest : public ::testing::Test {
protected:
    ProductEditorSaveTest() {
        state = std::make_shared<ProductEditorState>(ProductEditorInputs{"MAIN", {}, {}, std::nullopt});
        state->name = "Tea";
        // The lambda is no coroutine itself. It passes its arguments on to a member function,
        // whose coroutine frame holds them and this, so a save waiting at the gate does not depend
        // on the lambda object.
        ports.save = [this](Json payload, std::optional<std::string> id) {
            return answerSave(std::move(payload), std::move(id));
        };
        ports.uploadMedia = [this](QByteArray bytes, QString fileName, std::string id, std::string kind) {
            return answerUpload(std::move(bytes), std::move(fileName), std::move(id), std::move(kind));
        };
        ports.refreshProduct = [this](std::string id) { return answerRefresh(std::move(id)); };
        ports.invalidateProducts = [this](const std::string& id) { invalidated.push_back(id); };
        ports.synchronizeCart = [this]() -> QCoro::Task<void> {
            ++cartSyncs;
            co_return;
        };
        view.validateForm = [this] {
            ++validations;
            return formValid;
        };
        view.showError = [this](const QString& message) { errors << message; };
        view.showSuccess = [this](const QString& message) { successes << message; };
        view.handleError = [this](std::exception_ptr) { ++handled; };
        view.shown = [] { return true; };
        view.finish = [this](PosProduct saved) -> QCoro::Task<void> {
            finished.push_back(saved.id);
            co_return;
        };
    }

    QCoro::Task<std::optional<PosProduct>> answerSave(Json payload, std::optional<std::string> id) {
        // Recorded before the gate and before any failure, so held, failed and empty answers count
        // as sent too.
        sent.push_back({std::move(payload), std::move(id)});
        if (holdSave) {
            co_await saveGate.wait();
        }
        if (saveError) {
            std::rethrow_exception(saveError);
        }
        if (!saveAnswers) {
            co_return std::nullopt;
        }
        PosProduct saved;
        saved.id = "srv-1";
        saved.storeId = "MAIN";
        saved.name = "Tea";
        co_return saved;
    }
    QCoro::Task<std::string> answerUpload(QByteArray, QString fileName, std::string id, std::string kind) {
        uploads.push_back(fileName.toStdString() + "|" + id + "|" + kind);
        if (uploadFails) {
            throw std::runtime_error("upload refused");
        }
        co_return "https://cdn/" + fileName.toStdString();
    }
    QCoro::Task<PosProduct> answerRefresh(std::string id) {
        PosProduct refreshed;
        refreshed.id = id;
        // The name differs from the one answerSave gives, which shows whose product the state ends
        // up with.
        refreshed.name = "Tea (refreshed)";
        co_return refreshed;
    }

    // Waits for the whole save. With holdSave set it must not be the call that reaches the port,
    // because the gate is opened only after it returns.
    void save() { test::runTask(runProductEditorSave(state, ports, view, texts)); }

    std::shared_ptr<ProductEditorState> state;
    ProductEditorSavePorts ports;
    ProductEditorSaveView view;
    ProductEditorSaveTexts texts{QStringLiteral("Select units"), QStringLiteral("Saved"),
                                 QStringLiteral("Check")};
    std::vector<std::pair<Json, std::optional<std::string>>> sent;
    std::vector<std::string> uploads;
    std::vector<std::string> invalidated;
    std::vector<std::string> finished;
    QStringList errors;
    QStringList successes;
    int handled = 0;
    int validations = 0;
    int cartSyncs = 0;
    bool formValid = true;
    bool saveAnswers = true;
    bool holdSave = false;
    bool uploadFails = false;
    std::exception_ptr saveError;
    test::Gate saveGate;
};

TEST_F(ProductEditorSaveTest, ASuccessfulSaveRefreshesTheListsTheCartAndHandsOverTheSavedProduct) {
    state->markDirty();
    save();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second) << "a new product is sent without an id";
    EXPECT_EQ(invalidated, std::vector<std::string>{"srv-1"});
    EXPECT_EQ(cartSyncs, 1);
    EXPECT_FALSE(state->dirty());
    EXPECT_FALSE(state->saving);
    EXPECT_EQ(successes, QStringList{QStringLiteral("Saved")});
    EXPECT_EQ(finished, std::vector<std::string>{"srv-1"});
    EXPECT_EQ(state->productId(), "srv-1");
}

TEST_F(ProductEditorSaveTest, ASecondPressWhileTheFirstSaveRunsSendsNothing) {
    holdSave = true;
    // Started without waiting: a QCoro task runs at once up to its first suspension, here the
    // closed gate, so saving is already true on the next line.
    QCoro::Task<void> first = runProductEditorSave(state, ports, view, texts);
    ASSERT_TRUE(state->saving);
    save();
    EXPECT_EQ(sent.size(), 1u);
    saveGate.open();
    test::runTask(std::move(first));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(state->saving);
}

TEST_F(ProductEditorSaveTest, FailedChecksSendNothing) {
    formValid = false;
    save();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(errors.isEmpty()) << "the fields show their own messages";

    formValid = true;
    // Clearing the flag on the first unit leaves the product without a base unit. The form itself
    // passes this time, so the units message comes from the save's own check.
    state->units[0]->isBaseUnit = false;
    save();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Select units")});
    EXPECT_FALSE(state->saving);
}

TEST_F(ProductEditorSaveTest, FieldMessagesGoUnderTheirFieldsAndTheFirstIntoTheNotification) {
    // variants.1.sku is filed under its first part, variants. It is listed before cost and its
    // message is the one notified, so the first error in the given order counts, not the first by
    // name.
    saveError =
        std::make_exception_ptr(apiError(422, QStringLiteral("Invalid"),
                                         {{QStringLiteral("variants.1.sku"), {QStringLiteral("Taken")}},
                                          {QStringLiteral("cost"), {QStringLiteral("Too low")}}}));
    state->markDirty();
    save();
    EXPECT_EQ(state->fieldError("cost"), "Too low");
    EXPECT_EQ(state->fieldError("variants"), "Taken");
    EXPECT_EQ(errors, QStringList{QStringLiteral("Taken")});
    EXPECT_EQ(validations, 2) << "the form is checked again to show the messages";
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(state->dirty());
    EXPECT_FALSE(state->saving);

    // The state is dirty already, so the messages must go on a repeated markDirty too, not just on
    // the step from unchanged to changed.
    state->markDirty();
    EXPECT_TRUE(state->fieldErrors().empty()) << "the first edit clears every server message";
}

TEST_F(ProductEditorSaveTest, AnErrorWithoutFieldsGoesToTheHandler) {
    saveError = std::make_exception_ptr(apiError(401, QStringLiteral("Expired")));
    save();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(state->saving);
}

TEST_F(ProductEditorSaveTest, NoProductFromTheSaveEndsQuietly) {
    // An empty answer is neither success nor error: nothing is shown, the form stays open and the
    // edits stay unsaved.
    saveAnswers = false;
    state->markDirty();
    save();
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(state->dirty());
    EXPECT_FALSE(state->saving);
    EXPECT_TRUE(finished.empty());
}

TEST_F(ProductEditorSaveTest, PickedImagesAreUploadedAndAFailedOneLeavesTheSavedProductToUpdate) {
    state->featuredImage.url = "photo.png";
    state->featuredImage.pickedBytes = "png-bytes";
    state->galleryImages.push_back(std::make_shared<MediaSlot>(MediaSlot{"scan", std::string("jpg-bytes")}));
    state->markDirty();
    save();
    // The uploads carry srv-1, an id known only after the product was saved. photo.png becomes
    // thumbnail.png, and scan, which has no extension, becomes gallery.jpg.
    EXPECT_EQ(uploads,
              (std::vector<std::string>{"thumbnail.png|srv-1|thumbnail", "gallery.jpg|srv-1|gallery"}));
    EXPECT_FALSE(sent[0].first["media"].contains("featured")) << "a picked file is no URL";
    EXPECT_EQ(state->featuredImage.url, "https://cdn/thumbnail.png");
    // The bytes are dropped once the address has taken their place; a slot that kept them would
    // still count as a picked file.
    EXPECT_FALSE(state->featuredImage.pickedBytes);
    EXPECT_EQ(state->product()->name, "Tea (refreshed)");

    // A new product whose image cannot be uploaded: saved all the same, and the next save updates it.
    state = std::make_shared<ProductEditorState>(ProductEditorInputs{"MAIN", {}, {}, std::nullopt});
    state->name = "Tea";
    state->featuredImage = MediaSlot{"photo", std::string("bytes")};
    state->markDirty();
    sent.clear();
    successes.clear();
    uploadFails = true;
    save();
    EXPECT_EQ(successes, QStringList{QStringLiteral("Saved")}) << "the user reads that the product was saved";
    EXPECT_EQ(handled, 1) << "and that the image was not";
    EXPECT_TRUE(state->dirty());
    // finished is not cleared between the two halves: its one entry is from the first product, so
    // the count would be two had this save closed the form.
    EXPECT_TRUE(finished.size() == 1u) << "the form stays open";
    // The upload is still refused, but the product is sent again with the id srv-1, so no second
    // product is created.
    save();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second, "srv-1");
}

}  // namespace
}  // namespace nelvo
