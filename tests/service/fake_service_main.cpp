#include "fake_catalog.h"
#include "fake_service.h"

#include <QCoreApplication>
#include <QObject>
#include <QTextStream>

// Runs the fake service on its own, for trying the application by hand:
//   nelvo_fake_service [port] [products]
// with that many products in the seeded store (none when not given).
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const quint16 port = argc > 1 ? static_cast<quint16>(QByteArray(argv[1]).toUInt()) : 8787;
    nelvo::test::FakeService service;
    if (argc > 2) {
        nelvo::test::seedFakeCatalog(service, "store-acme-main", QByteArray(argv[2]).toInt());
    }
    if (!service.start(port)) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream(stdout) << "Fake service at " << service.baseUrl() << "\n";
    // Each request on its own line, so a hand trial shows what the application asked for.
    QObject::connect(&service, &nelvo::test::FakeService::requestReceived,
                     [](const QString& method, const QString& path) {
                         QTextStream(stdout) << method << ' ' << path << Qt::endl;
                     });
    return application.exec();
}
