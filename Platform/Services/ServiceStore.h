#pragma once
class Store;
class World;

// The store the services keep their own entries in: the world's Store server. A world without one
// (a test of some other part) gets a store in memory, so the services still work for that run.
Store& ServiceStore(World& world);
