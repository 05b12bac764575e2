#include "fake_catalog.h"
#include "fake_second_shop.h"
#include "fake_service.h"
#include "fake_shop_seed.h"
#include "fake_state_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QObject>
#include <QTextStream>

#include <memory>

// Runs the fake service on its own, for trying the application by hand:
//   nelvo_fake_service [port] [products] [--shop] [--products N] [--state FILE] [--reset]
// "--shop" starts a living shop (fake_shop_seed.h) of N products (200 unless given); without it the
// store has N products and nothing else. "--state FILE" keeps the shop in FILE across restarts
// (a new shop is seeded only when the file does not exist yet); "--reset" removes FILE first.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The local service of nelvo_pos."));
    parser.addHelpOption();
    const QCommandLineOption shopOption(QStringLiteral("shop"), QStringLiteral("Start a living shop."));
    const QCommandLineOption productsOption(QStringLiteral("products"),
                                            QStringLiteral("Products in the store."), QStringLiteral("N"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"), QStringLiteral("Keep the shop in this file."), QStringLiteral("FILE"));
    const QCommandLineOption resetOption(QStringLiteral("reset"), QStringLiteral("Start a fresh shop."));
    parser.addOptions({shopOption, productsOption, stateOption, resetOption});
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (8787)."));
    parser.addPositionalArgument(QStringLiteral("products"), QStringLiteral("Products in the store."));
    parser.process(application);

    const QStringList positional = parser.positionalArguments();
    bool portRead = true;
    const uint portValue = positional.isEmpty() ? 8787 : positional[0].toUInt(&portRead);
    if (!portRead || portValue > 65535) {
        QTextStream(stderr) << "The port must be a number from 0 to 65535.\n";
        return 2;
    }
    const QString productsText =
        parser.isSet(productsOption) ? parser.value(productsOption) : positional.value(1, QString());
    bool productsRead = true;
    const int products = productsText.isEmpty() ? -1 : productsText.toInt(&productsRead);
    if (!productsRead || products < -1) {
        QTextStream(stderr) << "The number of products must be a whole number of 0 or more.\n";
        return 2;
    }

    nelvo::test::FakeService service;
    std::unique_ptr<nelvo::test::FakeStateFile> stateFile;
    bool restored = false;
    if (parser.isSet(stateOption)) {
        const QString path = parser.value(stateOption);
        if (parser.isSet(resetOption) && !nelvo::test::FakeStateFile::reset(path)) {
            QTextStream(stderr) << "Cannot remove " << path << "\n";
            return 1;
        }
        stateFile = std::make_unique<nelvo::test::FakeStateFile>(service, path);
        switch (stateFile->load()) {
            case nelvo::test::FakeStateFile::Loaded::shop:
                restored = true;
                break;
            case nelvo::test::FakeStateFile::Loaded::noFile:
                break;
            case nelvo::test::FakeStateFile::Loaded::unreadable:
                QTextStream(stderr) << "Cannot read the shop in " << path
                                    << "; move it aside or start with --reset.\n";
                return 1;
        }
    }
    if (!restored) {
        if (parser.isSet(shopOption)) {
            nelvo::test::seedFakeShop(service, products < 0 ? 200 : products);
        } else if (products > 0) {
            nelvo::test::seedFakeCatalog(service, "store-acme-main", products);
        }
        nelvo::test::seedSecondShop(service);
        service.clearRequests();
        if (stateFile && !stateFile->save()) {
            QTextStream(stderr) << "Cannot write " << stateFile->path() << "\n";
            return 1;
        }
    }
    if (!service.start(static_cast<quint16>(portValue))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << portValue << "\n";
        return 1;
    }
    QTextStream(stdout) << "Fake service at " << service.baseUrl() << (restored ? " (shop restored)" : "")
                        << "\n";
    // Each request on its own line with its query, so a hand trial shows what the application asked
    // for, and a page asked twice shows twice.
    QObject::connect(&service, &nelvo::test::FakeService::requestReceived,
                     [](const QString& method, const QString& path, const QString& query) {
                         QTextStream(stdout)
                             << method << ' ' << path << (query.isEmpty() ? "" : "?") << query << Qt::endl;
                     });
    return application.exec();
}
