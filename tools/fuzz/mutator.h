#pragma once

#include <QByteArray>
#include <cstdint>
#include <random>
#include <vector>

// Seeded byte mutations: every input of a run follows from the run's seed
// and the input's number alone, so any input can be made again by hand.
class Mutator
{
public:
    Mutator(std::uint64_t seed, std::uint64_t index);

    // One to a few mutations of a seed picked from seeds.
    QByteArray next(const std::vector<QByteArray> &seeds);
    std::uint64_t pick(std::uint64_t bound) { return bound == 0 ? 0 : m_random() % bound; }

private:
    void mutateOnce(QByteArray &bytes);

    std::mt19937_64 m_random;
};
